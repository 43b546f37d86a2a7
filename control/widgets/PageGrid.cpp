/*
 * Starts at a quarter-inch step and doubles it until lines lie at least 8 pixels apart: at 20
 * pixels per inch, 0.25 gives 5 pixels and 0.5 gives 10, so lines fall every half inch. Lines on
 * whole inches get the darker pen.
 */
#include "control/widgets/PageGrid.h"

#include <QColor>
#include <QPainter>
#include <cmath>

namespace DrawingViewer {

void PageGrid::paint(QPainter& painter, const QRectF& pageRect, QSizeF pageInches, double scale,
                     const QRectF& visible) {
    double step = 0.25;
    while (step * scale < 8.0) {
        step *= 2.0;
    }
    const QColor minor(0, 0, 0, 28);
    const QColor major(0, 0, 0, 60);
    // The save and restore keep the clip and pen set here from reaching later painting.
    painter.save();
    painter.setClipRect(pageRect.intersected(visible));
    // Truncated, so the last line drawn is the last whole step inside the page.
    const int columns = static_cast<int>(pageInches.width() / step);
    const int rows = static_cast<int>(pageInches.height() / step);
    for (int i = 0; i <= columns; ++i) {
        const double inches = i * step;
        painter.setPen(std::fmod(inches, 1.0) < 1e-9 ? major : minor);
        const double x = pageRect.left() + inches * scale;
        painter.drawLine(QPointF(x, pageRect.top()), QPointF(x, pageRect.bottom()));
    }
    for (int i = 0; i <= rows; ++i) {
        const double inches = i * step;
        painter.setPen(std::fmod(inches, 1.0) < 1e-9 ? major : minor);
        const double y = pageRect.top() + inches * scale;
        painter.drawLine(QPointF(pageRect.left(), y), QPointF(pageRect.right(), y));
    }
    painter.restore();
}

} // namespace DrawingViewer
