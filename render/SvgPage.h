#pragma once
// A page as an SVG file through QSvgGenerator: the viewer's painter drawing vector shapes and text,
// sized as the page times the scale at 96 user units an inch.

#include "control/paint/PagePainter.h"

#include <QString>

namespace DrawingViewer {

namespace SvgPage {

bool write(PagePainter& painter, const DrawingPage& page, double scale, const QString& path, QString& error);

} // namespace SvgPage

} // namespace DrawingViewer
