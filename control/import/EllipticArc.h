#pragma once
// The SVG elliptical arc (endpoint form) as cubic Béziers, which is all QPainterPath draws. Shared by
// libvisio's path actions and the marker outlines.

#include <QPainterPath>
#include <QPointF>

namespace DrawingViewer {

void appendEllipticArc(QPainterPath& path, QPointF to, double rx, double ry, double rotationDegrees,
                       bool largeArc, bool sweep);

} // namespace DrawingViewer
