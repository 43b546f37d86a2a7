#pragma once
// A metafile picture replays every command it recorded each time it is painted, which for the
// detailed clip art of some drawings takes tens of milliseconds. Kept as pixels at the zoom it was
// last painted at, it costs a repaint at that zoom (scrolling, a window uncovered) only a copy.

#include "control/model/DrawingImage.h"

#include <QImage>
#include <QRectF>
#include <unordered_map>

class QPainter;

namespace DrawingViewer {

class PictureCache {
public:
    // Paints `image`, whose picture is set, through the cache and returns true; returns false,
    // painting nothing, where the cache does not serve: a device that is not pixels, a turned page
    // or picture, or one too large at this zoom to keep as pixels.
    bool paint(QPainter& painter, const DrawingImage& image);
    void clear();

private:
    struct Entry {
        QRectF deviceRect; // where the pixels were made for
        QImage pixels;     // of deviceRect's aligned rectangle
    };
    std::unordered_map<const DrawingImage*, Entry> m_entries;
    qint64 m_pixelsKept = 0;
};

} // namespace DrawingViewer
