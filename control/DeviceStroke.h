#pragma once
// A stroke drawn in device pixels. Under the page's scaling Qt offsets a curved outline in page units
// and fills the result slowly; mapped to the device first, the same curve strokes several times
// quicker. And Qt's antialiasing rasterizer spends time on a long outline that grows much faster than
// the outline, so a large straight outline at a high zoom is cut into bands a few dozen rows high,
// each clipped to its band: every band's rows see exactly the pen they would see whole.

#include <QPainterPath>
#include <QPen>

class QPainter;

namespace DeviceStroke {

// Strokes `path` with `pen` in device pixels when the painter's transform only moves, turns and
// scales evenly (so the pen keeps its shape) and the pen is not cosmetic, and returns true;
// otherwise paints nothing and returns false.
bool Stroke(QPainter& painter, const QPainterPath& path, const QPen& pen);

} // namespace DeviceStroke
