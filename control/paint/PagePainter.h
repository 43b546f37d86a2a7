#pragma once
// Paints a page of a DrawingDocument with QPainter at any scale. Text layouts are built on first use
// and kept, so a repaint at another zoom only draws, and metafile pictures are kept as pixels for
// the zoom they were last painted at; items outside the device are skipped, which keeps a repaint at
// a high zoom as quick as one of the whole page.

#include "control/model/DrawingDocument.h"
#include "control/paint/PictureCache.h"
#include "control/paint/TextFrameLayout.h"

#include <QRectF>
#include <memory>
#include <unordered_map>

class QPainter;

namespace DrawingViewer {

class PagePainter {
public:
    struct Options {
        bool highQuality = true; // antialiasing and smooth image scaling
        bool showImagePlaceholders = true;
        // Off for a printer, which gets a metafile's own vectors rather than pixels of it.
        bool keepPicturesAsPixels = true;
    };

    // Paints `page` with the painter's transform mapping page inches to the device; the page's paper
    // is the caller's.
    void paint(QPainter& painter, const DrawingPage& page, const Options& options);
    // Forgets cached layouts and pictures; call when the document they belong to goes.
    void reset();

    const TextFrameLayout& layoutOf(const TextFrame& frame);

private:
    struct CachedLayout {
        std::unique_ptr<TextFrameLayout> layout;
        QRectF boundsInches; // of the frame and its text, turned with the frame
    };
    CachedLayout& cached(const TextFrame& frame);

    std::unordered_map<const TextFrame*, CachedLayout> m_layouts;
    PictureCache m_pictures;
};

} // namespace DrawingViewer
