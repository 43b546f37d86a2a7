#pragma once
// Finding a text in a drawing: every occurrence in the text frames every page shows, in page order
// and painting order, then in the values of the page's shape data, and the one the user stands on. A
// paragraph's spans are searched as one string, so a word whose letters carry different formats is
// found whole. Case does not count, diacritics do.

#include "control/model/DrawingDocument.h"

#include <QString>
#include <vector>

namespace DrawingViewer {

class DocumentSearch {
public:
    struct Match {
        int page = 0;
        int item = 0;      // the text frame's index among the page's items; -1 for a data match
        int paragraph = 0; // in the frame; for a data match, the row among the shape's data
        int start = 0;     // in the paragraph's text, its spans run together, or in the row's value
        int length = 0;
        int shape = -1; // for a data match, the shape among its content page's shapes; else -1

        bool isData() const { return shape >= 0; }
        bool operator==(const Match&) const = default;
    };

    // Finds `needle` in `document`; the current match becomes the first one on `fromPage` or after
    // it, wrapping round to the first page. An empty needle finds nothing.
    void search(const DrawingDocument& document, const QString& needle, int fromPage = 0);
    void clear();

    const std::vector<Match>& matches() const { return m_matches; }
    int count() const { return static_cast<int>(m_matches.size()); }
    // The index of the current match, or -1 when there is none.
    int currentIndex() const { return m_current; }
    const Match* current() const;
    // Steps to the next (+1) or previous (-1) match, wrapping round at either end.
    void step(int direction);

    // A frame's text: each paragraph's spans run together, one line feed between paragraphs.
    static QString textOf(const TextFrame& frame);

private:
    void searchData(const DrawingDocument& document, int page, const QString& needle);

    std::vector<Match> m_matches;
    int m_current = -1;
};

} // namespace DrawingViewer
