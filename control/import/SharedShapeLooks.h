#pragma once
// One look for every set of shapes drawn alike: libvisio hands each shape its style afresh, and a
// large drawing repeats a few styles over thousands of shapes, each of which would otherwise keep
// its own pen, fill, shadow and arrowhead outlines.

#include "control/model/DrawingShape.h"

#include <cstddef>
#include <unordered_map>

namespace DrawingViewer {

class SharedShapeLooks {
public:
    // A look equal to `look`: one handed out before, or a new one.
    QSharedDataPointer<ShapeLook> shared(const ShapeLook& look);
    int distinctCount() const { return static_cast<int>(m_looks.size()); }

    // Distinct looks kept for sharing, so that a drawing of all different styles does not search
    // without end; the looks past them stand alone.
    static constexpr int kMostKept = 4096;

private:
    std::unordered_multimap<std::size_t, QSharedDataPointer<ShapeLook>> m_looks;
};

} // namespace DrawingViewer
