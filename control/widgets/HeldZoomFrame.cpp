/*
 * Keeps one image of a page painted at an earlier zoom, and redraws it stretched to the current
 * zoom until dropped.
 */
#include "control/widgets/HeldZoomFrame.h"

#include <QPainter>

namespace DrawingViewer {

void HeldZoomFrame::hold(QImage frame, double scale, QPointF origin) {
    m_frame = std::move(frame);
    m_scale = scale;
    m_origin = origin;
    m_shown = false;
}

void HeldZoomFrame::paint(QPainter& painter, double scale, QPointF origin) {
    // Held at 96 and painted at 192, factor is 2: the image and its corner offset both double.
    const double factor = scale / m_scale;
    const QSizeF size = QSizeF(m_frame.size()) / m_frame.devicePixelRatio() * factor;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(origin - m_origin * factor, size), m_frame);
    painter.restore();
    m_shown = true;
}

} // namespace DrawingViewer
