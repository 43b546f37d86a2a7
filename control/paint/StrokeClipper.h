#pragma once
// At a high zoom a line that runs far past the window costs Qt's rasterizer time for all of its
// length; cut to the window it costs only what shows. Used for solid outlines only, since cutting a
// dashed line would move its dashes.

#include <QPainterPath>
#include <QRectF>

namespace DrawingViewer {

namespace StrokeClipper {

// The parts of `path` that lie inside `rect`, for stroking. Subpaths of straight segments are cut at
// the rectangle's edges, and a closed one is opened at a corner outside it, so that every new end lies
// on the edge; subpaths with curves are kept whole. `rect` must reach past the visible area by more
// than a cap or a join of the pen can reach, so that nothing visible changes.
QPainterPath clipToRect(const QPainterPath& path, const QRectF& rect);

} // namespace StrokeClipper

} // namespace DrawingViewer
