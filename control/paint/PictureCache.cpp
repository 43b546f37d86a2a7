#include "control/paint/PictureCache.h"

#include "control/paint/ImagePainter.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace DrawingViewer {

namespace {

constexpr qint64 kLargestPicturePixels = 4 * 1024 * 1024; // 16 MB of pixels
constexpr qint64 kPixelsKeptAtMost = 16 * 1024 * 1024;    // 64 MB over all pictures

qint64 pixelsOf(QSize size) {
    return qint64(size.width()) * size.height();
}

bool isWhole(double value) {
    return std::abs(value - std::round(value)) < 1e-3;
}

// Pixels made for `made` serve `wanted` when only a move by whole pixels lies between them.
bool serves(const QRectF& made, const QRectF& wanted) {
    return std::abs(made.width() - wanted.width()) < 1e-3 &&
           std::abs(made.height() - wanted.height()) < 1e-3 && isWhole(wanted.left() - made.left()) &&
           isWhole(wanted.top() - made.top());
}

} // namespace

bool PictureCache::paint(QPainter& painter, const DrawingImage& image) {
    const QTransform toDevice = painter.worldTransform();
    // Pixels stand in for the picture on pixel devices only: a PDF or SVG keeps it vector.
    if (painter.paintEngine()->type() != QPaintEngine::Raster || image.rotationDegrees != 0.0 ||
        toDevice.type() > QTransform::TxScale) {
        return false;
    }
    const QRectF deviceRect = toDevice.mapRect(image.rectInches);
    // Measured before it is aligned to whole pixels, which a picture reaching far past the device
    // would overflow.
    if (deviceRect.width() * deviceRect.height() > kLargestPicturePixels) {
        return false;
    }
    const QRect aligned = deviceRect.toAlignedRect();
    if (aligned.isEmpty() || pixelsOf(aligned.size()) > kLargestPicturePixels) {
        return false;
    }
    auto found = m_entries.find(&image);
    if (found == m_entries.end() || !serves(found->second.deviceRect, deviceRect)) {
        if (found != m_entries.end()) {
            m_pixelsKept -= pixelsOf(found->second.pixels.size());
            m_entries.erase(found);
        }
        if (m_pixelsKept + pixelsOf(aligned.size()) > kPixelsKeptAtMost) {
            clear();
        }
        Entry entry{deviceRect, QImage(aligned.size(), QImage::Format_ARGB32_Premultiplied)};
        if (entry.pixels.isNull()) {
            return false; // no memory for the pixels: the picture is drawn as it is
        }
        entry.pixels.fill(Qt::transparent);
        QPainter pixels(&entry.pixels);
        pixels.setRenderHints(painter.renderHints());
        pixels.translate(-QPointF(aligned.topLeft()));
        pixels.setWorldTransform(toDevice, true);
        ImagePainter::paint(pixels, image, false);
        pixels.end();
        m_pixelsKept += pixelsOf(entry.pixels.size());
        found = m_entries.emplace(&image, std::move(entry)).first;
    }
    const Entry& entry = found->second;
    const QPointF moved = deviceRect.topLeft() - entry.deviceRect.topLeft();
    painter.save();
    painter.resetTransform();
    painter.drawImage(entry.deviceRect.toAlignedRect().topLeft() +
                          QPoint(int(std::lround(moved.x())), int(std::lround(moved.y()))),
                      entry.pixels);
    painter.restore();
    return true;
}

void PictureCache::clear() {
    m_entries.clear();
    m_pixelsKept = 0;
}

} // namespace DrawingViewer
