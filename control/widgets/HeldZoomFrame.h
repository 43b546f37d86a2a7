#pragma once
// The frame shown before a zoom step on a page slow to paint: shown scaled about the page, at once,
// then kept over the page while the page builds up at the new zoom, so the step answers at once.

#include <QImage>
#include <QPointF>

class QPainter;

namespace DrawingViewer {

class HeldZoomFrame {
public:
    // Keeps `frame`, painted at `scale` pixels per inch with the page's corner at `origin`.
    void hold(QImage frame, double scale, QPointF origin);
    void drop() { m_frame = QImage(); }
    bool isHeld() const { return !m_frame.isNull(); }
    // Whether it was shown alone yet; the first paint after a step shows only it.
    bool wasShown() const { return m_shown; }
    // Paints the frame where its page points now lie, at `scale` with the corner at `origin`.
    void paint(QPainter& painter, double scale, QPointF origin);

private:
    QImage m_frame;
    double m_scale = 0.0;
    QPointF m_origin;
    bool m_shown = false;
};

} // namespace DrawingViewer
