#include "control/paint/DevicePaths.h"

#include "control/paint/StrokeClipper.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace DevicePaths {

namespace {

constexpr int kBandRows = 32;
constexpr int kLeastBands = 3; // below this the whole outline is as quick

// The scale of a transform that only moves, turns and scales evenly; 0 for any other.
double evenScale(const QTransform& t) {
    if (t.type() > QTransform::TxRotate) {
        return 0.0;
    }
    const double x = std::hypot(t.m11(), t.m12());
    const double y = std::hypot(t.m21(), t.m22());
    return std::abs(x - y) <= 1e-9 * std::max(x, y) ? x : 0.0;
}

// The area the painter can still change, in device pixels.
QRectF paintableArea(const QPainter& painter) {
    QRectF area = QRectF(painter.viewport());
    if (painter.hasClipping()) {
        area = area.intersected(painter.worldTransform().mapRect(painter.clipBoundingRect()));
    }
    return area;
}

bool hasCurves(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isCurveTo()) {
            return true;
        }
    }
    return false;
}

// Bands only pay for straight outlines (a curve would be offset again in every band it crosses),
// and only where the pen is solid, since each band starts a dash pattern afresh.
bool wantsBands(const QPainter& painter, const QPainterPath& device, const QPen& pen, const QRectF& area) {
    // Only the screen's rasterizer pays for long outlines; a PDF, SVG or printer would only get them
    // in pieces.
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && pen.style() == Qt::SolidLine &&
           painter.testRenderHint(QPainter::Antialiasing) && area.height() >= kLeastBands * kBandRows &&
           !hasCurves(device);
}

void strokeInBands(QPainter& painter, const QPainterPath& device, const QPen& pen, const QRectF& area,
                   double reach) {
    const int top = static_cast<int>(std::floor(area.top()));
    const int bottom = static_cast<int>(std::ceil(area.bottom()));
    const int left = static_cast<int>(std::floor(area.left()));
    const int width = static_cast<int>(std::ceil(area.right())) - left;
    for (int row = top; row < bottom; row += kBandRows) {
        const QRect band(left, row, width, kBandRows);
        const QPainterPath piece =
            StrokeClipper::clipToRect(device, QRectF(band).adjusted(-reach, -reach, reach, reach));
        if (piece.isEmpty()) {
            continue;
        }
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        painter.strokePath(piece, pen);
        painter.restore();
    }
}

} // namespace

void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    const QTransform toDevice = painter.worldTransform();
    const double scale = evenScale(toDevice);
    if (scale <= 0.0 || pen.isCosmetic()) {
        painter.strokePath(path, pen); // a hairline: Qt's own stroker is quick and clips itself
        return;
    }
    QPen devicePen = pen;
    devicePen.setWidthF(pen.widthF() * scale);
    const QPainterPath device = toDevice.map(path);
    // Past the outline by more than a miter join or a square cap can reach, plus a pixel or two.
    const double reach = std::max(2.0, pen.miterLimit()) * devicePen.widthF() + 2.0;
    const QRectF area =
        paintableArea(painter).intersected(device.controlPointRect().adjusted(-reach, -reach, reach, reach));
    if (area.isEmpty()) {
        return; // nothing of it can show
    }
    painter.save();
    painter.resetTransform();
    if (wantsBands(painter, device, devicePen, area)) {
        strokeInBands(painter, device, devicePen, area, reach);
    } else if (pen.style() == Qt::SolidLine && !area.contains(device.controlPointRect())) {
        // Running far past what shows: only the part near it costs the rasterizer time.
        painter.strokePath(StrokeClipper::clipToRect(device, area.adjusted(-reach, -reach, reach, reach)),
                           devicePen);
    } else {
        painter.strokePath(device, devicePen);
    }
    painter.restore();
}

void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush) {
    const QTransform toDevice = painter.worldTransform();
    if (toDevice.type() <= QTransform::TxTranslate || toDevice.type() == QTransform::TxProject) {
        painter.fillPath(path, brush); // nothing to gain, or no exact map of the curves
        return;
    }
    QBrush deviceBrush = brush;
    deviceBrush.setTransform(brush.transform() * toDevice);
    painter.save();
    painter.resetTransform();
    painter.fillPath(toDevice.map(path), deviceBrush);
    painter.restore();
}

} // namespace DevicePaths

} // namespace DrawingViewer
