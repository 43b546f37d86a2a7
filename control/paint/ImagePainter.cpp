/*
 * Paints one embedded image into its page rectangle, turned about the rectangle's centre, as a
 * raster image, as a recorded picture stretched to fill the rectangle, or as a faint tint when
 * neither is present.
 */
#include "control/paint/ImagePainter.h"

#include <QPainter>
#include <algorithm>

namespace DrawingViewer {

namespace ImagePainter {

void paint(QPainter& painter, const DrawingImage& image, bool showPlaceholder) {
    const QRectF& rect = image.rectInches;
    if (rect.isEmpty()) {
        return;
    }
    // The rotation, clip and scaling below are undone by the matching restore, so they never reach
    // the items painted after.
    painter.save();
    if (image.rotationDegrees != 0.0) {
        painter.translate(rect.center());
        painter.rotate(image.rotationDegrees);
        painter.translate(-rect.center());
    }
    if (!image.image.isNull()) {
        painter.drawImage(rect, image.image);
    } else if (!image.picture.isNull()) {
        const QRectF drawn = image.picture.boundingRect();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.translate(rect.topLeft());
        // Maps the picture's own bounds onto the rectangle; each divisor is at least 1, so a
        // picture with no width or height cannot divide by zero.
        painter.scale(rect.width() / std::max(1.0, drawn.width()),
                      rect.height() / std::max(1.0, drawn.height()));
        painter.translate(-drawn.topLeft());
        painter.drawPicture(0, 0, image.picture);
    } else if (showPlaceholder) {
        // Only a faint tint marks where the picture would be: an outline the drawing lacks misleads.
        painter.fillRect(rect, QColor(0, 0, 0, 10));
    }
    painter.restore();
}

} // namespace ImagePainter

} // namespace DrawingViewer
