#include "control/paint/PagePainter.h"

#include "control/paint/ImagePainter.h"
#include "control/paint/ShapePainter.h"

#include <QPainter>
#include <QTransform>

namespace DrawingViewer {

namespace {
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// clang 14, which builds the fuzz target, cannot deduce an aggregate's arguments without a guide.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;
} // namespace

void PagePainter::reset() {
    m_layouts.clear();
    m_pictures.clear();
}

namespace {
// The rectangle `rect` covers once turned clockwise by `degrees` about `centre`.
QRectF turnedBounds(const QRectF& rect, double degrees, QPointF centre) {
    if (degrees == 0.0) {
        return rect;
    }
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    return turn.mapRect(rect);
}
} // namespace

PagePainter::CachedLayout& PagePainter::cached(const TextFrame& frame) {
    CachedLayout& slot = m_layouts[&frame];
    if (!slot.layout) {
        slot.layout = std::make_unique<TextFrameLayout>(frame);
        const QRectF& rect = frame.rectInches;
        const QRectF ink = slot.layout->inkBoundsInches();
        // Italics and underlines reach a little past the measured lines.
        const QRectF reach = (ink.isValid() ? rect.united(ink) : rect).adjusted(-0.1, -0.1, 0.1, 0.1);
        slot.boundsInches = turnedBounds(reach, frame.rotationDegrees, rect.center());
    }
    return slot;
}

const TextFrameLayout& PagePainter::layoutOf(const TextFrame& frame) {
    return *cached(frame).layout;
}

void PagePainter::paint(QPainter& painter, const DrawingPage& page, const Options& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, options.highQuality);
    painter.setRenderHint(QPainter::TextAntialiasing, options.highQuality);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, options.highQuality);
    const QRectF visible = painter.worldTransform().inverted().mapRect(QRectF(painter.viewport()));
    for (const DrawingItem& item : page.items) {
        std::visit(
            Overloaded{
                [&](const DrawingShape& shape) {
                    if (visible.intersects(shape.path.controlPointRect().adjusted(-1, -1, 1, 1))) {
                        ShapePainter::paint(painter, shape);
                    }
                },
                [&](const TextFrame& frame) {
                    const CachedLayout& text = cached(frame);
                    if (visible.intersects(text.boundsInches)) {
                        text.layout->draw(painter);
                    }
                },
                [&](const DrawingImage& image) {
                    const QRectF& rect = image.rectInches;
                    if (!visible.intersects(turnedBounds(rect, image.rotationDegrees, rect.center()))) {
                        return;
                    }
                    if (image.picture.isNull() || !options.keepPicturesAsPixels ||
                        !m_pictures.paint(painter, image)) {
                        ImagePainter::paint(painter, image, options.showImagePlaceholders);
                    }
                },
            },
            item);
    }
    painter.restore();
}

} // namespace DrawingViewer
