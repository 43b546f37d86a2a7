#pragma once
// How a librevenge graphic style (the property list of setStyle) reads as the pen, fill, shadow and
// arrowheads of a shape.

#include "control/model/DrawingShape.h"

#include <librevenge/librevenge.h>

namespace DrawingViewer {

namespace ShapeStyle {

ShapeStroke strokeOf(const librevenge::RVNGPropertyList& style);
ShapeFill fillOf(const librevenge::RVNGPropertyList& style);
ShapeShadow shadowOf(const librevenge::RVNGPropertyList& style);
enum class LineEnd { Start, End };
ShapeMarker markerOf(const librevenge::RVNGPropertyList& style, LineEnd end);

} // namespace ShapeStyle

} // namespace DrawingViewer
