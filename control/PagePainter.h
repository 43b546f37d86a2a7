#pragma once
// Paints a page of a DrawingDocument with QPainter at any scale. Text layouts are built on first use
// and kept, so a repaint at another zoom only draws.

#include "DrawingDocument.h"
#include "TextFrameLayout.h"

#include <memory>
#include <unordered_map>

class QPainter;

class PagePainter {
public:
    struct Options {
        bool highQuality = true; // antialiasing and smooth image scaling
        bool showImagePlaceholders = true;
    };

    // Paints `page` with the painter's transform mapping page inches to the device; the page's paper
    // is the caller's.
    void Paint(QPainter& painter, const DrawingPage& page, const Options& options);
    // Forgets cached layouts; call when the document they belong to goes.
    void Reset();

    const TextFrameLayout& LayoutOf(const TextFrame& frame);

private:
    std::unordered_map<const TextFrame*, std::unique_ptr<TextFrameLayout>> m_layouts;
};
