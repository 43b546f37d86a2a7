// TextFrameLayout's answer to where a run of characters lies, which the viewer marks matches of a
// search with; kept apart from the layout itself, which does not need it.

#include "control/paint/TextFrameLayout.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

QVector<QRectF> TextFrameLayout::rangeBoundsInches(int paragraph, int start, int length) const {
    QVector<QRectF> rects;
    if (paragraph < 0 || paragraph >= static_cast<int>(m_lines->paragraphs.size()) || length <= 0) {
        return rects;
    }
    const PlacedParagraph& placed = m_lines->paragraphs[static_cast<size_t>(paragraph)];
    const int end = placed.layoutIndexOf(start + length);
    start = placed.layoutIndexOf(start);
    for (int index = 0; index < placed.layout->lineCount(); ++index) {
        const QTextLine line = placed.layout->lineAt(index);
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from >= to) {
            continue;
        }
        const double left = line.cursorToX(from);
        const double right = line.cursorToX(to);
        // The line's box as the fonts place it, which may be lower than Qt's own line height.
        const bool boxed = index < static_cast<int>(placed.lineBoxes.size());
        const double top = boxed ? placed.lineBoxes[static_cast<size_t>(index)].top : line.y();
        const double height = boxed ? placed.lineBoxes[static_cast<size_t>(index)].height : line.height();
        const QRectF units =
            QRectF(std::min(left, right), top, std::abs(right - left), height).translated(placed.origin);
        rects << QRectF(m_frame.rectInches.topLeft() + units.topLeft() / kUnitsPerInch,
                        units.size() / kUnitsPerInch);
    }
    return rects;
}

} // namespace DrawingViewer
