#include "control/paint/TileCache.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace DrawingViewer {

namespace {

// Whole, and small enough to be a pixel position: a page far off the device at a deep zoom is not.
bool isWhole(double value) {
    return std::abs(value) < 1e8 && std::abs(value - std::round(value)) < 1e-6;
}

// An empty tile keeps no pixels, but its entry still counts, or scrolling over blank parts of a
// large page at a high zoom would grow the map without bound.
constexpr qint64 kEntryBytes = 64;

bool isClear(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; })) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TileCache::serves(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform& t = painter.worldTransform();
    // At a device pixel ratio other than 1 the tiles would be made at the wrong resolution.
    const QPaintDevice* device = painter.device();
    return engine && engine->type() == QPaintEngine::Raster && device && device->devicePixelRatioF() == 1.0 &&
           t.type() <= QTransform::TxScale && t.m11() > 0.0 && std::abs(t.m11() - t.m22()) < 1e-9 &&
           isWhole(t.dx()) && isWhole(t.dy());
}

qint64 TileCache::costOf(const Tile& tile) {
    return tile.pixels.sizeInBytes() + kEntryBytes;
}

void TileCache::clear() {
    m_tiles.clear();
    m_bytes = 0;
}

void TileCache::dropLeastUsed() {
    std::vector<std::pair<quint64, qint64>> byUse;
    byUse.reserve(m_tiles.size());
    for (const auto& [key, tile] : m_tiles) {
        byUse.emplace_back(tile.lastUse, key);
    }
    std::sort(byUse.begin(), byUse.end());
    // Down to three quarters, so that the next few tiles do not sort again.
    for (const auto& [use, key] : byUse) {
        if (m_bytes <= kMostBytes * 3 / 4) {
            break;
        }
        const auto it = m_tiles.find(key);
        m_bytes -= costOf(it->second);
        m_tiles.erase(it);
    }
}

void TileCache::paint(QPainter& painter, const Key& key, const PaintItems& paintItems) {
    if (!(key == m_key)) {
        clear();
        m_key = key;
    }
    const QTransform toDevice = painter.worldTransform();
    // The tiles are laid from the page's origin, so scrolling by whole pixels keeps them.
    const QPoint origin(qRound(toDevice.dx()), qRound(toDevice.dy()));
    QRect visible = painter.viewport();
    if (painter.hasClipping()) {
        visible &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    if (visible.isEmpty()) {
        return;
    }
    const QRect area = visible.translated(-origin);
    const auto first = [](int v) { return int(std::floor(double(v) / kTileSize)); };
    const int column0 = first(area.left()), column1 = first(area.right());
    const int row0 = first(area.top()), row1 = first(area.bottom());

    // The tiles still missing, painted in one pass over their bounding rectangle.
    QRect missing;
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            if (!m_tiles.count(keyOf(column, row))) {
                missing |= QRect(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
            }
        }
    }
    if (!missing.isEmpty()) {
        QImage fresh(missing.size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        {
            QPainter onFresh(&fresh);
            onFresh.setRenderHints(painter.renderHints());
            onFresh.translate(-missing.topLeft());
            onFresh.setTransform(QTransform::fromScale(toDevice.m11(), toDevice.m22()), true);
            paintItems(onFresh);
        }
        for (int row = row0; row <= row1; ++row) {
            for (int column = column0; column <= column1; ++column) {
                const qint64 tileKey = keyOf(column, row);
                const QRect place(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
                if (m_tiles.count(tileKey) || !missing.contains(place)) {
                    continue;
                }
                Tile tile;
                tile.pixels = fresh.copy(place.translated(-missing.topLeft()));
                if (isClear(tile.pixels)) {
                    tile.pixels = QImage();
                }
                m_bytes += costOf(tile);
                m_tiles.emplace(tileKey, std::move(tile));
            }
        }
    }

    painter.save();
    painter.resetTransform();
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            Tile& tile = m_tiles[keyOf(column, row)];
            tile.lastUse = ++m_uses;
            if (!tile.pixels.isNull()) {
                painter.drawImage(origin + QPoint(column * kTileSize, row * kTileSize), tile.pixels);
            }
        }
    }
    painter.restore();
    if (m_bytes > kMostBytes) {
        dropLeastUsed();
    }
}

} // namespace DrawingViewer
