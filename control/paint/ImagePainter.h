#pragma once
// Paints an embedded picture into its rectangle, or a faint tint where one could not be decoded.

#include "control/model/DrawingImage.h"

class QPainter;

namespace DrawingViewer {

namespace ImagePainter {
void paint(QPainter& painter, const DrawingImage& image, bool showPlaceholder);
}

} // namespace DrawingViewer
