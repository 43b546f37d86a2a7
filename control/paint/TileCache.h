#pragma once
// A page painted at the current zoom, kept as square tiles of device pixels: a repaint at that zoom
// (a scroll, a window uncovered, the progress box going) copies pixels instead of painting the
// page's items again, which on a page of tens of thousands of shapes is the difference between a
// frame and a second. Tiles missing from a repaint are painted together in one pass and then cut,
// so a first paint costs what it did without the cache. A pass may stop at a deadline: what it has
// painted so far shows, and the next repaint goes on from the item it stopped at, so a page that
// takes seconds to paint builds up on screen while the window stays live.

#include <QDeadlineTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace DrawingViewer {

class TileCache {
public:
    static constexpr int kTileSize = 256;
    static constexpr qint64 kMostBytes = 96LL * 1024 * 1024;

    // What the tiles are painted for; a change drops them all.
    struct Key {
        const void* page = nullptr;
        double scale = 0.0;
        int options = 0;
        bool operator==(const Key&) const = default;
    };
    // Paints the page's items from item `from` on (in the page's order), with the painter's
    // transform mapping page inches to the device, and stops once `deadline` has passed: returns
    // the item to go on from, or -1 once all are painted.
    using PaintItems = std::function<int(QPainter&, int from, const QDeadlineTimer& deadline)>;

    // Whether `painter` can be served from tiles: a raster device of one pixel per unit, and a
    // transform that only scales equally both ways and moves by whole pixels.
    static bool serves(const QPainter& painter);
    // Paints through the tiles, painting those missing with `paintItems` until `deadline`; returns
    // whether every tile the painter can change is whole, false while some are still being painted.
    bool paint(QPainter& painter, const Key& key, const PaintItems& paintItems,
               QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    void clear();
    int tileCount() const { return static_cast<int>(m_tiles.size()); }

private:
    struct Tile {
        QImage pixels; // null where nothing was painted
        quint64 lastUse = 0;
    };
    // Missing tiles being painted together: `area` in device pixels from the page's origin.
    struct Pass {
        QRect area;
        QImage pixels;
        int next = 0; // the item to go on from
    };
    static qint64 keyOf(int column, int row) { return (qint64(row) << 32) ^ quint32(column); }
    static QRect placeOf(int column, int row) {
        return QRect(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
    }
    void keepTilesOf(const Pass& pass);
    static qint64 costOf(const Tile& tile);
    void dropLeastUsed();

    Key m_key;
    std::unordered_map<qint64, Tile> m_tiles;
    std::vector<Pass> m_passes; // unfinished
    qint64 m_bytes = 0;
    quint64 m_uses = 0;
};

} // namespace DrawingViewer
