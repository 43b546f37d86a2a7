/*
 * Paints a page's items in their stored order, handing each kind to its own painter. Text layouts
 * are cached per TextFrame, keyed by the frame's address, so the cache holds only while those
 * frames stay alive at the same addresses; Reset empties it.
 */
#include "PagePainter.h"

#include "ImagePainter.h"
#include "ShapePainter.h"

#include <QPainter>

namespace {
// Merges several lambdas into one visitor, so std::visit picks the handler that matches the item's
// alternative.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// clang 14, which builds the fuzz target, cannot deduce an aggregate's arguments without a guide.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;
} // namespace

void PagePainter::Reset() {
    m_layouts.clear();
}

const TextFrameLayout& PagePainter::LayoutOf(const TextFrame& frame) {
    // operator[] inserts an empty slot on the first lookup, so each layout is built once and
    // reused by later calls.
    std::unique_ptr<TextFrameLayout>& slot = m_layouts[&frame];
    if (!slot) {
        slot = std::make_unique<TextFrameLayout>(frame);
    }
    return *slot;
}

void PagePainter::Paint(QPainter& painter, const DrawingPage& page, const Options& options) {
    // save and restore keep the render hints set here from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, options.highQuality);
    painter.setRenderHint(QPainter::TextAntialiasing, options.highQuality);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, options.highQuality);
    // Mapping the viewport back through the inverse world transform gives the visible area in page
    // units, which is used to skip shapes lying wholly outside it.
    const QRectF visible = painter.worldTransform().inverted().mapRect(QRectF(painter.viewport()));
    for (const DrawingItem& item : page.items) {
        std::visit(Overloaded{
                       [&](const DrawingShape& shape) {
                           // The padded control-point rectangle encloses the path; text frames and
                           // images are drawn without this test.
                           if (visible.intersects(shape.path.controlPointRect().adjusted(-1, -1, 1, 1))) {
                               ShapePainter::Paint(painter, shape);
                           }
                       },
                       [&](const TextFrame& frame) { LayoutOf(frame).Draw(painter); },
                       [&](const DrawingImage& image) {
                           ImagePainter::Paint(painter, image, options.showImagePlaceholders);
                       },
                   },
                   item);
    }
    painter.restore();
}
