/*
 * Collects every case-insensitive match of a needle in a document into m_matches, in page order.
 * Within a page, text frames come first and then the shape data. m_current is the index of the
 * match the user stands on. search clears and rebuilds the list and then points m_current at the
 * first match on or after fromPage. step moves it round the list, and current returns it. textOf
 * joins paragraphs with line feeds, and each paragraph's part of that text is the string a text
 * match's start counts in.
 */
#include "control/widgets/DocumentSearch.h"

#include <QStringList>
#include <algorithm>

namespace DrawingViewer {

namespace {

// A paragraph's text, its spans run together whatever their formats.
QString paragraphText(const TextParagraph& paragraph) {
    QString text;
    for (const TextSpan& span : paragraph.spans) {
        text += span.text;
    }
    return text;
}

// Every occurrence of `needle` in `text`, ignoring case, told to `found` by its start.
template <typename Found> void findIn(const QString& text, const QString& needle, Found found) {
    // Each search resumes after the end of the last hit, so matches never overlap: "aa" in "aaaa"
    // is found at 0 and 2 only.
    for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive)) {
        found(static_cast<int>(at));
    }
}

} // namespace

QString DocumentSearch::textOf(const TextFrame& frame) {
    QStringList paragraphs;
    for (const TextParagraph& paragraph : frame.paragraphs) {
        paragraphs << paragraphText(paragraph);
    }
    return paragraphs.join(u'\n');
}

void DocumentSearch::clear() {
    m_matches.clear();
    m_current = -1;
}

void DocumentSearch::search(const DrawingDocument& document, const QString& needle, int fromPage) {
    clear();
    if (needle.isEmpty()) {
        return;
    }
    for (size_t page = 0; page < document.pages.size(); ++page) {
        const std::vector<DrawingItem>& items = document.pages[page].items;
        for (size_t item = 0; item < items.size(); ++item) {
            const auto* frame = std::get_if<TextFrame>(&items[item]);
            // Text on a hidden layer is not on screen, so it is not found either.
            if (!frame || !document.pages[page].drawsItem(item, false)) {
                continue;
            }
            for (int paragraph = 0; paragraph < frame->paragraphs.size(); ++paragraph) {
                findIn(paragraphText(frame->paragraphs[paragraph]), needle, [&](int at) {
                    m_matches.push_back({static_cast<int>(page), static_cast<int>(item), paragraph, at,
                                         static_cast<int>(needle.size())});
                });
            }
        }
        // Data matches of a page follow all of that page's frame matches, keeping the list in page
        // order.
        searchData(document, static_cast<int>(page), needle);
    }
    if (m_matches.empty()) {
        return;
    }
    const auto first = std::find_if(m_matches.begin(), m_matches.end(),
                                    [&](const Match& match) { return match.page >= fromPage; });
    // With no match on or after fromPage, the search wraps to the first match: matches on pages 1
    // and 3 with fromPage 4 give index 0.
    m_current = first == m_matches.end() ? 0 : static_cast<int>(first - m_matches.begin());
}

// The values of the shape data rows a user can see, of the shapes the page shows, in the file's order.
void DocumentSearch::searchData(const DrawingDocument& document, int page, const QString& needle) {
    const int contentPage = document.pages[static_cast<size_t>(page)].contentPage;
    // A page with no content page, or one past the content's pages, has no data to search.
    if (contentPage < 0 || contentPage >= static_cast<int>(document.content.pages.size())) {
        return;
    }
    const ContentPage& content = document.content.pages[static_cast<size_t>(contentPage)];
    for (size_t shape = 0; shape < content.shapes.size(); ++shape) {
        if (!DocumentContent::isShown(content, content.shapes[shape], false)) {
            continue;
        }
        const QVector<ShapeDataRow>& rows = content.shapes[shape].data;
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].invisible) {
                continue;
            }
            findIn(rows[row].text, needle, [&](int at) {
                // Item -1 marks a data match; the row goes in the paragraph field and the shape
                // index is kept.
                m_matches.push_back(
                    {page, -1, row, at, static_cast<int>(needle.size()), static_cast<int>(shape)});
            });
        }
    }
}

const DocumentSearch::Match* DocumentSearch::current() const {
    // Null while m_current is -1, that is, after clear or a search with no match.
    return m_current >= 0 ? &m_matches[static_cast<size_t>(m_current)] : nullptr;
}

void DocumentSearch::step(int direction) {
    if (m_matches.empty()) {
        return;
    }
    const int count = this->count();
    // Adding count after the first modulo keeps the index non-negative: with 5 matches, stepping
    // -1 from 0 gives (-1 % 5 + 5) % 5 = 4, and stepping +1 from -1 gives 0.
    m_current = ((m_current + direction) % count + count) % count;
}

} // namespace DrawingViewer
