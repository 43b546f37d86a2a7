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
        if (shape->boundsInches.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(pointInches)) {
            return &*shape;
        }
    }
    return nullptr;
}

bool DocumentContent::isShown(const ContentPage& page, const ContentShape& shape, bool printing) {
    if (shape.layers.isEmpty()) {
        return true;
    }
    return std::ranges::any_of(shape.layers, [&](int index) {
        if (index < 0 || index >= static_cast<int>(page.layers.size())) {
            return true;
        }
        const DrawingLayer& layer = page.layers[static_cast<size_t>(index)];
        return layer.visible && (!printing || layer.printable);
    });
}

} // namespace DrawingViewer
