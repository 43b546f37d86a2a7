#include "control/paint/PagePainter.h"

#include "control/paint/ImagePainter.h"
#include "control/paint/ShapePainter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace {
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// clang 14, which builds the fuzz target, cannot deduce an aggregate's arguments without a guide.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Device pixels around what is painted that a hairline or antialiasing may still touch.
constexpr double kDeviceSlack = 2.0;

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

// How far an arrowhead reaches from the end it sits on, whichever way it points.
double reachOf(const ShapeMarker& marker) {
    if (!marker.isPresent()) {
        return 0.0;
    }
    const QRectF box = marker.viewBox.isValid() ? marker.viewBox : marker.outline.boundingRect();
    if (box.width() <= 0.0) {
        return 0.0;
    }
    const QRectF drawn = box.united(marker.outline.boundingRect());
    return (drawn.width() + drawn.height()) * marker.widthInches / box.width();
}

QRectF shapeBounds(const DrawingShape& shape) {
    const ShapeLook& look = *shape.look;
    // A miter join reaches at most one line width past the path at Qt's default limit.
    const double margin = (look.stroke.visible ? look.stroke.widthInches : 0.0) +
                          std::max(reachOf(look.startMarker), reachOf(look.endMarker));
    QRectF bounds = shape.path.controlPointRect().adjusted(-margin, -margin, margin, margin);
    if (look.shadow.visible) {
        bounds = bounds.united(bounds.translated(look.shadow.offsetInches));
    }
    return bounds;
}

// The largest letters of a frame, in page inches: how far a glyph may reach past a point it covers.
double largestLettersOf(const TextFrame& frame) {
    double points = 0.0;
    for (const TextParagraph& paragraph : frame.paragraphs) {
        points = std::max(points, paragraph.bulletSizePoints);
        for (const TextSpan& span : paragraph.spans) {
            points = std::max(points, span.fontSizePoints * std::max(1.0, span.horizontalScale));
        }
    }
    return points / 72.0;
}

// The colour a shape shows most, for drawing it as a dot.
QColor dotColourOf(const DrawingShape& shape) {
    const ShapeLook& look = *shape.look;
    if (look.fill.kind == ShapeFill::Kind::Solid) {
        return look.fill.color;
    }
    if (look.fill.kind == ShapeFill::Kind::Gradient) {
        return look.fill.gradient.startColor;
    }
    if (look.fill.kind == ShapeFill::Kind::Hatch) {
        return look.fill.hatch.onBackground ? look.fill.color : look.fill.hatch.color;
    }
    return look.stroke.visible ? look.stroke.color : QColor(Qt::transparent);
}
} // namespace

const TextFrameLayout& PagePainter::layoutOf(const TextFrame& frame) {
    std::unique_ptr<TextFrameLayout>& layout = m_layouts[&frame];
    if (!layout) {
        layout = std::make_unique<TextFrameLayout>(m_shared.layOut(frame));
    }
    return *layout;
}

// The frame and its text, turned with the frame.
QRectF PagePainter::textBoundsOf(const TextFrame& frame) {
    const QRectF& rect = frame.rectInches;
    const QRectF ink = layoutOf(frame).inkBoundsInches();
    // Italics and underlines reach a little past the measured lines.
    const QRectF reach = (ink.isValid() ? rect.united(ink) : rect).adjusted(-0.1, -0.1, 0.1, 0.1);
    return turnedBounds(reach, frame.rotationDegrees, rect.center());
}

QRectF PagePainter::boundsOf(const DrawingItem& item) {
    return std::visit(Overloaded{
                          [](const DrawingShape& shape) { return shapeBounds(shape); },
                          [&](const TextFrame& frame) { return textBoundsOf(frame); },
                          [](const DrawingImage& image) {
                              const QRectF& rect = image.rectInches;
                              return turnedBounds(rect, image.rotationDegrees, rect.center());
                          },
                      },
                      item);
}

PagePainter::PageItems& PagePainter::itemsOf(const DrawingPage& page) {
    PageItems& known = m_pageItems[&page];
    if (known.index.size() != 0 && known.index.size() != static_cast<int>(page.items.size())) {
        known = PageItems();
    }
    return known;
}

const QRectF& PagePainter::boundsAt(PageItems& known, const DrawingPage& page, int item) {
    if (known.index.size() != 0) {
        return known.index.boundsOf(item);
    }
    while (static_cast<int>(known.bounds.size()) <= item) {
        known.bounds.push_back(boundsOf(page.items[known.bounds.size()]));
    }
    return known.bounds[static_cast<size_t>(item)];
}

// Qt's raster engine blends a glyph that the device's edge or the clip cuts otherwise than a whole
// one, by up to a sixth of the ink: text painted in parts (tiles, a view's edge, a clipped repaint)
// would not match the same text painted whole. A frame that reaches past what is painted is drawn
// onto an image that holds every glyph it shows whole, and the image is laid on the device.
void PagePainter::drawText(QPainter& painter, const TextFrame& frame, const QRectF& bounds) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || device->devicePixelRatioF() != 1.0) {
        layoutOf(frame).draw(painter);
        return;
    }
    const QTransform toDevice = painter.worldTransform();
    QRect shown = painter.viewport();
    if (painter.hasClipping()) {
        shown &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    const QRect drawn = toDevice.mapRect(bounds).toAlignedRect();
    if (shown.contains(drawn)) {
        layoutOf(frame).draw(painter);
        return;
    }
    const double pixelsPerInch = std::sqrt(std::abs(toDevice.determinant()));
    const int reach = int(std::ceil(std::min(2.0 * largestLettersOf(frame) * pixelsPerInch, 1e4))) + 2;
    const QRect held = drawn & shown.adjusted(-reach, -reach, reach, reach);
    if (held.isEmpty()) {
        return;
    }
    // Letters that large are drawn straight on: an image of them would cost more than its pixels show.
    constexpr qint64 kMostHeldPixels = qint64(4096) * 4096;
    if (qint64(held.width()) * held.height() > kMostHeldPixels) {
        layoutOf(frame).draw(painter);
        return;
    }
    QImage letters(held.size(), QImage::Format_ARGB32_Premultiplied);
    if (letters.isNull()) {
        layoutOf(frame).draw(painter);
        return;
    }
    letters.fill(Qt::transparent);
    {
        QPainter onLetters(&letters);
        onLetters.setRenderHints(painter.renderHints());
        // Moved by whole pixels only, so that each glyph falls on the same fraction of a pixel.
        onLetters.setTransform(toDevice * QTransform::fromTranslate(-held.left(), -held.top()));
        layoutOf(frame).draw(onLetters);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(held.topLeft(), letters);
    painter.restore();
}

bool PagePainter::paint(QPainter& painter, const DrawingPage& page, const Options& options) {
    if (options.keepTiles && TileCache::serves(painter)) {
        const TileCache::Key key{&page, painter.worldTransform().m11(),
                                 int(options.highQuality) | int(options.showImagePlaceholders) << 1};
        return m_tiles.paint(
            painter, key,
            [&](QPainter& onTiles, int from, const QDeadlineTimer& deadline) {
                return paintItems(onTiles, page, options, from, deadline);
            },
            options.deadline);
    }
    paintItems(painter, page, options, 0, QDeadlineTimer(QDeadlineTimer::Forever));
    return true;
}

int PagePainter::paintItems(QPainter& painter, const DrawingPage& page, const Options& options, int from,
                            const QDeadlineTimer& deadline) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, options.highQuality);
    painter.setRenderHint(QPainter::TextAntialiasing, options.highQuality);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, options.highQuality);
    const QTransform& toDevice = painter.worldTransform();
    const double pixelsPerInch = std::sqrt(std::abs(toDevice.determinant()));
    if (!(pixelsPerInch > 0.0) || !std::isfinite(pixelsPerInch)) {
        painter.restore();
        return -1;
    }
    QRectF visible = toDevice.inverted().mapRect(QRectF(painter.viewport()));
    if (painter.hasClipping()) {
        visible = visible.intersected(painter.clipBoundingRect());
    }
    const double slack = kDeviceSlack / pixelsPerInch;
    visible.adjust(-slack, -slack, slack, slack);
    const double pixelInches = 1.0 / pixelsPerInch;

    PageItems& known = itemsOf(page);
    const int count = static_cast<int>(page.items.size());
    const bool indexed = known.index.size() == count;
    // Indexed, the items that meet what is painted; before that, every item in turn, each bound
    // found as it comes (a text frame's from its layout), so that the first paint of a large page is
    // cut short by its deadline like any other, and the index is made once every bound is known.
    std::vector<int> met;
    if (indexed) {
        met = known.index.itemsMeeting(visible);
    }
    const bool endless = deadline.isForever();
    size_t metAt = indexed ? size_t(std::lower_bound(met.begin(), met.end(), from) - met.begin()) : 0;
    int next = std::max(0, from);
    for (bool first = true;; first = false) {
        const int i = indexed ? (metAt < met.size() ? met[metAt++] : count) : next++;
        if (i >= count) {
            break;
        }
        // At least one item each time, so that a late start still gets on.
        if (!first && !endless && deadline.hasExpired()) {
            painter.restore();
            return i;
        }
        const QRectF& bounds = boundsAt(known, page, i);
        if ((!indexed && !ItemIndex::meets(bounds, visible)) ||
            !page.drawsItem(size_t(i), options.printing)) {
            continue;
        }
        const bool belowAPixel = bounds.width() < pixelInches && bounds.height() < pixelInches;
        std::visit(Overloaded{
                       [&](const DrawingShape& shape) {
                           if (!belowAPixel) {
                               ShapePainter::paint(painter, shape);
                               return;
                           }
                           const QColor colour = dotColourOf(shape);
                           if (colour.alpha() > 0) {
                               painter.fillRect(bounds, colour);
                           }
                       },
                       [&](const TextFrame& frame) {
                           // Text below a pixel cannot be read; it is not drawn.
                           if (!belowAPixel) {
                               drawText(painter, frame, bounds);
                           }
                       },
                       [&](const DrawingImage& image) {
                           if (belowAPixel) {
                               return;
                           }
                           if (image.picture.isNull() || !m_pictures.paint(painter, image)) {
                               ImagePainter::paint(painter, image, options.showImagePlaceholders);
                           }
                       },
                   },
                   page.items[static_cast<size_t>(i)]);
    }
    if (!indexed && static_cast<int>(known.bounds.size()) == count) {
        known.index = ItemIndex(std::move(known.bounds));
        known.bounds = {};
    }
    painter.restore();
    return -1;
}

} // namespace DrawingViewer
