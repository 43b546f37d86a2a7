/*
 * Finds shapes of the content pages by point, link, name or place, and decides whether a shape's
 * layers let it draw. Each lookup except indexOf checks the page index and returns nullptr on a
 * miss; the pointers it returns point into a page's shapes vector. shapeAt keeps only shapes drawn
 * on screen, and linkedShapeAt climbs from its hit through parent indices using shape(). indexOf
 * expects a valid page and a shape taken from that page's vector.
 */
#include "control/model/DocumentContent.h"

#include <algorithm>

namespace DrawingViewer {

const ContentShape* DocumentContent::shapeAt(int page, QPointF pointInches) const {
    if (page < 0 || page >= static_cast<int>(pages.size())) {
        return nullptr;
    }
    const std::vector<ContentShape>& shapes = pages[static_cast<size_t>(page)].shapes;
    // Shapes are in drawing order, a group before its members: the last that holds the point is on top.
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        // The bounds are widened by a tiny margin because QRectF::contains rejects a rectangle of
        // zero width or height: without it, a straight horizontal or vertical line could never be
        // hit.
        if (shape->boundsInches.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(pointInches) &&
            isShown(pages[static_cast<size_t>(page)], *shape, false)) {
            return &*shape;
        }
    }
    return nullptr;
}

const ContentShape* DocumentContent::linkedShapeAt(int page, QPointF pointInches) const {
    const ContentShape* shape = shapeAt(page, pointInches);
    // A parent of -1 makes shape() return nullptr, which ends the climb; the groups it climbs
    // through are not checked with isShown.
    while (shape && shape->links.isEmpty()) {
        shape = this->shape(page, shape->parent);
    }
    return shape;
}

const ContentShape* DocumentContent::shapeNamed(int page, const QString& name) const {
    // An empty name returns nothing at once, so it never matches an unnamed shape.
    if (page < 0 || page >= static_cast<int>(pages.size()) || name.isEmpty()) {
        return nullptr;
    }
    const std::vector<ContentShape>& shapes = pages[static_cast<size_t>(page)].shapes;
    const auto found = std::ranges::find_if(shapes, [&](const ContentShape& shape) {
        return shape.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == shapes.end() ? nullptr : &*found;
}

const ContentShape* DocumentContent::shape(int page, int index) const {
    if (page < 0 || page >= static_cast<int>(pages.size()) || index < 0 ||
        index >= static_cast<int>(pages[static_cast<size_t>(page)].shapes.size())) {
        return nullptr;
    }
    return &pages[static_cast<size_t>(page)].shapes[static_cast<size_t>(index)];
}

int DocumentContent::indexOf(int page, const ContentShape* shape) const {
    return shape ? static_cast<int>(shape - pages[static_cast<size_t>(page)].shapes.data()) : -1;
}

bool DocumentContent::isShown(const ContentPage& page, const ContentShape& shape, bool printing) {
    // A shape on no layer is always drawn, on screen and in print.
    if (shape.layers.isEmpty()) {
        return true;
    }
    return std::ranges::any_of(shape.layers, [&](int index) {
        // An index outside the page's layers counts as a shown layer, so a bad reference never
        // hides a shape.
        if (index < 0 || index >= static_cast<int>(page.layers.size())) {
            return true;
        }
        const DrawingLayer& layer = page.layers[static_cast<size_t>(index)];
        return layer.visible && (!printing || layer.printable);
    });
}

} // namespace DrawingViewer
