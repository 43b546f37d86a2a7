#pragma once
// Lays out text frames, once for every frame of the same content: frames that hold the same
// paragraphs in a frame of the same size and padding lay their text out alike wherever they stand
// and however they are turned. A drawing of many copies of a shape, or of one label repeated on
// every device of a network, lays out and keeps each distinct text once.

#include "control/model/DrawingText.h"
#include "control/paint/TextFrameLayout.h"

#include <cstddef>
#include <unordered_map>

namespace DrawingViewer {

class SharedTextLayouts {
public:
    // The layout of `frame`, sharing the lines of an earlier frame of the same content.
    TextFrameLayout layOut(const TextFrame& frame);
    // How many distinct texts were laid out.
    int distinctCount() const { return static_cast<int>(m_byContent.size()); }

    // Whether `a` and `b` lay out alike, wherever they stand.
    static bool sameContent(const TextFrame& a, const TextFrame& b);

private:
    static std::size_t contentHash(const TextFrame& frame);

    std::unordered_multimap<std::size_t, TextFrameLayout> m_byContent;
};

} // namespace DrawingViewer
