/*
 * Keeps one layout for each distinct text content, filed under a content hash. A frame whose
 * content equals a stored frame's gets that layout placed in it. Any other frame has its layout
 * built, stored and returned.
 */
#include "control/paint/SharedTextLayouts.h"

#include <QHashFunctions>

namespace DrawingViewer {

bool SharedTextLayouts::sameContent(const TextFrame& a, const TextFrame& b) {
    return a.rectInches.size() == b.rectInches.size() && a.paddingLeft == b.paddingLeft &&
           a.paddingRight == b.paddingRight && a.paddingTop == b.paddingTop &&
           a.paddingBottom == b.paddingBottom && a.verticalAlignment == b.verticalAlignment &&
           a.paragraphs == b.paragraphs;
}

// Over what tells texts apart most often; sameContent settles the rest.
std::size_t SharedTextLayouts::contentHash(const TextFrame& frame) {
    // Covers only the frame size, the paragraph count and each span's text and font size. Frames
    // that differ in anything else share a hash, and sameContent tells them apart.
    std::size_t hash =
        qHashMulti(0, frame.rectInches.width(), frame.rectInches.height(), frame.paragraphs.size());
    for (const TextParagraph& paragraph : frame.paragraphs) {
        for (const TextSpan& span : paragraph.spans) {
            hash = qHashMulti(hash, span.text, span.fontSizePoints);
        }
    }
    return hash;
}

TextFrameLayout SharedTextLayouts::layOut(const TextFrame& frame) {
    const std::size_t hash = contentHash(frame);
    const auto [first, last] = m_byContent.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (sameContent(it->second.frame(), frame)) {
            return it->second.placedIn(frame);
        }
    }
    // The first frame of its content: its layout is built, kept under the hash, and a copy is
    // returned.
    return m_byContent.emplace(hash, TextFrameLayout(frame))->second;
}

} // namespace DrawingViewer
