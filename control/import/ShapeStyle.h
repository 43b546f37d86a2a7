#pragma once
// How a librevenge graphic style (the property list of setStyle) reads as the pen, fill, shadow and
// arrowheads of a shape.

#include "control/model/DrawingShape.h"

#include <librevenge/librevenge.h>

namespace ShapeStyle {

ShapeStroke Stroke(const librevenge::RVNGPropertyList& style);
ShapeFill Fill(const librevenge::RVNGPropertyList& style);
ShapeShadow Shadow(const librevenge::RVNGPropertyList& style);
enum class LineEnd { Start, End };
ShapeMarker Marker(const librevenge::RVNGPropertyList& style, LineEnd end);

} // namespace ShapeStyle
