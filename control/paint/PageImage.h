#pragma once
// A page painted into an image on white paper, at a given resolution (96 pixels per inch shows the
// page at its size on a common screen).

#include "control/paint/PagePainter.h"

#include <QImage>

namespace DrawingViewer {

namespace PageImage {
QImage render(PagePainter& painter, const DrawingPage& page, double pixelsPerInch,
              const PagePainter::Options& options = {});
}

} // namespace DrawingViewer
