// TextFrameLayout's answer to where a run of characters lies, which the viewer marks matches of a
// search with; kept apart from the layout itself, which does not need it.

#include "control/paint/TextFrameLayout.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

QVector<QRectF> TextFrameLayout::rangeBoundsInches(int paragraph, int start, int length) const {
    QVector<QRectF> rects;
    if (paragraph < 0 || paragraph >= static_cast<int>(m_paragraphs.size()) || length <= 0) {
        return rects;
    }
    const PlacedParagraph& placed = m_paragraphs[static_cast<size_t>(paragraph)];
    const int end = start + length;
    for (int index = 0; index < placed.layout->lineCount(); ++index) {
        const QTextLine line = placed.layout->lineAt(index);
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from >= to) {
            continue;
        }
        const double left = line.cursorToX(from);
        const double right = line.cursorToX(to);
        const QRectF units = QRectF(std::min(left, right), line.y(), std::abs(right - left), line.height())
                                 .translated(placed.origin);
        rects << QRectF(m_frame.rectInches.topLeft() + units.topLeft() / kUnitsPerInch,
                        units.size() / kUnitsPerInch);
    }
    return rects;
}

} // namespace DrawingViewer
