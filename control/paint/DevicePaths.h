#pragma once
// Shapes filled and stroked in device pixels. Under the page's scaling Qt flattens a curved path in
// page units, into far more pieces than the pixels need, and offsets an outline there too; mapped to
// the device first, the same shape fills and strokes several times quicker, and truer. And Qt's
// antialiasing rasterizer spends time on a long outline that grows much faster than the outline, so
// a large straight outline at a high zoom is cut into bands a few dozen rows high, each clipped to its
// band: every band's rows see exactly the pen they would see whole.

#include <QBrush>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace DrawingViewer {

namespace DevicePaths {

// Strokes `path` with `pen`: in device pixels where the painter's transform only moves, turns and
// scales evenly (so the pen keeps its shape) and the pen is not cosmetic, as Qt strokes it otherwise.
void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen);

// Fills `path` with `brush` (its gradient in page units, as the painter's own fill takes it) in device
// pixels under any affine transform.
void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush);

} // namespace DevicePaths

} // namespace DrawingViewer
