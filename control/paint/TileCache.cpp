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
    m_passes.clear();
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

// The tiles a finished pass lies wholly over, where none is kept yet.
void TileCache::keepTilesOf(const Pass& pass) {
    const int column0 = pass.area.left() / kTileSize, row0 = pass.area.top() / kTileSize;
    const int columns = pass.area.width() / kTileSize, rows = pass.area.height() / kTileSize;
    for (int row = row0; row < row0 + rows; ++row) {
        for (int column = column0; column < column0 + columns; ++column) {
            const qint64 tileKey = keyOf(column, row);
            if (m_tiles.count(tileKey)) {
                continue;
            }
            Tile tile;
            tile.pixels = pass.pixels.copy(placeOf(column, row).translated(-pass.area.topLeft()));
            if (isClear(tile.pixels)) {
                tile.pixels = QImage();
            }
            m_bytes += costOf(tile);
            m_tiles.emplace(tileKey, std::move(tile));
        }
    }
}

bool TileCache::paint(QPainter& painter, const Key& key, const PaintItems& paintItems,
                      QDeadlineTimer deadline) {
    if (!(key == m_key)) {
        clear();
        m_key = key;
    }
    const QTransform toDevice = painter.worldTransform();
    // The tiles are laid from the page's origin, so scrolling by whole pixels keeps them.
    const QPoint origin(qRound(toDevice.dx()), qRound(toDevice.dy()));
    const QRect shown = painter.viewport().translated(-origin);
    QRect visible = painter.viewport();
    if (painter.hasClipping()) {
        visible &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    // A pass scrolled out of sight is given up; one still in sight but outside this repaint waits.
    std::erase_if(m_passes, [&](const Pass& pass) { return !pass.area.intersects(shown); });
    if (visible.isEmpty()) {
        return true;
    }
    const QRect area = visible.translated(-origin);
    const auto first = [](int v) { return int(std::floor(double(v) / kTileSize)); };
    const int column0 = first(area.left()), column1 = first(area.right());
    const int row0 = first(area.top()), row1 = first(area.bottom());
    const auto passOver = [&](const QRect& place) -> Pass* {
        for (Pass& pass : m_passes) {
            if (pass.area.contains(place)) {
                return &pass;
            }
        }
        return nullptr;
    };

    // The tiles missing and not yet being painted, painted in one pass over their bounding rectangle.
    QRect missing;
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            if (!m_tiles.count(keyOf(column, row)) && !passOver(placeOf(column, row))) {
                missing |= placeOf(column, row);
            }
        }
    }
    if (!missing.isEmpty()) {
        Pass pass;
        pass.area = missing;
        pass.pixels = QImage(missing.size(), QImage::Format_ARGB32_Premultiplied);
        pass.pixels.fill(Qt::transparent);
        m_passes.push_back(std::move(pass));
    }
    // Every pass this repaint shows goes on, each by at least one item, however late it is.
    for (auto it = m_passes.begin(); it != m_passes.end();) {
        if (!it->area.intersects(area)) {
            ++it;
            continue;
        }
        {
            QPainter onPass(&it->pixels);
            onPass.setRenderHints(painter.renderHints());
            onPass.translate(-it->area.topLeft());
            onPass.setTransform(QTransform::fromScale(toDevice.m11(), toDevice.m22()), true);
            it->next = paintItems(onPass, it->next, deadline);
        }
        if (it->next < 0) {
            keepTilesOf(*it);
            it = m_passes.erase(it);
        } else {
            ++it;
        }
    }

    bool whole = true;
    painter.save();
    painter.resetTransform();
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            const QPoint at = origin + placeOf(column, row).topLeft();
            if (const auto kept = m_tiles.find(keyOf(column, row)); kept != m_tiles.end()) {
                kept->second.lastUse = ++m_uses;
                if (!kept->second.pixels.isNull()) {
                    painter.drawImage(at, kept->second.pixels);
                }
            } else if (const Pass* pass = passOver(placeOf(column, row))) {
                // So far as it is painted: each tile on its own, since a pass may lie over kept ones.
                painter.drawImage(at, pass->pixels, placeOf(column, row).translated(-pass->area.topLeft()));
                whole = false;
            }
        }
    }
    painter.restore();
    if (m_bytes > kMostBytes) {
        dropLeastUsed();
    }
    return whole;
}

} // namespace DrawingViewer
