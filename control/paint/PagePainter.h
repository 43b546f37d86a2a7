#pragma once
// Paints a page of a DrawingDocument with QPainter at any scale. Text layouts are built on first use
// and kept, once for frames of the same content, so a repaint at another zoom only draws, and
// metafile pictures are kept as pixels for the zoom they were last painted at. An index over each
// page's items finds those that meet the painter's clip, so a repaint costs what shows; it takes a
// text frame's bounds from the frame's layout, so the first paint of a page visits every item in
// turn and lays out all its text, and the index is made once it has. A shape smaller than a device
// pixel is drawn as a dot of its colour, never stroked in full, and text that small is not drawn.
// A painter serves one document and lives no longer than it: its caches are keyed by the addresses
// of that document's pages and items, which a later document may reuse, so each document gets a
// painter of its own and the two go together.

#include "control/model/DrawingDocument.h"
#include "control/paint/ItemIndex.h"
#include "control/paint/PictureCache.h"
#include "control/paint/SharedTextLayouts.h"
#include "control/paint/TextFrameLayout.h"
#include "control/paint/TileCache.h"

#include <QDeadlineTimer>
#include <QRectF>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace DrawingViewer {

class PagePainter {
public:
    struct Options {
        bool highQuality = true;           // antialiasing and smooth image scaling
        bool showImagePlaceholders = true; // a faint tint where a picture could not be decoded
        // For print and PDF: what lies only on layers that do not print is left out.
        bool printing = false;
        // Keep what is painted on a raster device as tiles at this zoom, for repaints to copy: for
        // a view that is painted again and again, not for a one-off image or a printer.
        bool keepTiles = false;
        // With tiles kept: when to stop painting items, the rest to be painted by the next calls.
        QDeadlineTimer deadline{QDeadlineTimer::Forever};
    };

    // Paints `page` with the painter's transform mapping page inches to the device; the page's paper
    // is the caller's. Returns whether it is painted whole: false when the deadline cut it short, and
    // what was painted shows, for the next paint to go on from.
    bool paint(QPainter& painter, const DrawingPage& page, const Options& options);

    const TextFrameLayout& layoutOf(const TextFrame& frame);
    int tilesKept() const { return m_tiles.tileCount(); }
    // Drops the pixels kept of every page, for after what a page draws changed (its layers).
    void forgetKeptTiles() { m_tiles.clear(); }

private:
    QRectF textBoundsOf(const TextFrame& frame);
    // Draws a text frame of `bounds` (page inches), with its glyphs whole where what is painted cuts it.
    void drawText(QPainter& painter, const TextFrame& frame, const QRectF& bounds);
    // Paints the items from item `from` on until `deadline`; returns the item to go on from, or -1.
    int paintItems(QPainter& painter, const DrawingPage& page, const Options& options, int from,
                   const QDeadlineTimer& deadline);
    // A page's items' bounds, known so far in the page's order, and the index once all are.
    struct PageItems {
        std::vector<QRectF> bounds;
        ItemIndex index;
    };
    PageItems& itemsOf(const DrawingPage& page);
    const QRectF& boundsAt(PageItems& known, const DrawingPage& page, int item);
    QRectF boundsOf(const DrawingItem& item);

    SharedTextLayouts m_shared;
    std::unordered_map<const TextFrame*, std::unique_ptr<TextFrameLayout>> m_layouts;
    std::unordered_map<const DrawingPage*, PageItems> m_pageItems;
    PictureCache m_pictures;
    TileCache m_tiles;
};

} // namespace DrawingViewer
