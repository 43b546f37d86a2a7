#pragma once
// Reads SVG path data ("m10 0-10 20h20z"), the form libvisio gives arrowhead outlines in.

#include <QPainterPath>
#include <QString>

namespace DrawingViewer {

// The path the data describes; what follows a malformed command is dropped.
QPainterPath parseSvgPathData(const QString& data);

} // namespace DrawingViewer
