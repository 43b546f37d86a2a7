#pragma once
// Paints one DrawingShape: its shadow, fill, outline and arrowheads. The painter's transform maps page
// inches to the device.

#include "control/model/DrawingShape.h"

#include <QRectF>

class QPainter;

namespace DrawingViewer {

namespace ShapePainter {

// Outlines are cut a little beyond what the device shows (see DevicePaths).
void paint(QPainter& painter, const DrawingShape& shape);
// The brush of a fill over `bounds`, gradients included.
QBrush fillBrush(const ShapeFill& fill, const QRectF& bounds);
// Where an arrowhead's outline lands on the page, for the end `tip` reached in `direction`.
QPainterPath placedMarker(const ShapeMarker& marker, QPointF tip, QPointF direction);

} // namespace ShapePainter

} // namespace DrawingViewer
