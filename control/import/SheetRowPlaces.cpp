/*
 * Tracks where each key's first live row stands in a merged row list. It searches linearly until
 * the list exceeds 32 rows, then builds a per-key index once and keeps it in step through
 * `appended` and `erase`.
 */
#include "control/import/SheetRowPlaces.h"

namespace DrawingViewer {

namespace {

// Rows a search goes through before an index pays for itself.
constexpr size_t kSearchedRows = 32;

} // namespace

SheetRowPlaces::SheetRowPlaces(const std::vector<SheetRow>& rows)
    : m_rows(rows), m_erased(rows.size(), false) {}

qsizetype SheetRowPlaces::first(const QString& key) {
    // The index is built on the first lookup past 32 rows. Rows added after that go through
    // `appended`.
    if (!m_indexed && m_rows.size() > kSearchedRows) {
        index();
    }
    if (m_indexed) {
        const auto at = m_places.constFind(key);
        return at == m_places.cend() || at->empty() ? -1 : qsizetype(at->front());
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_erased[i] && m_rows[i].key == key) {
            return qsizetype(i);
        }
    }
    return -1;
}

void SheetRowPlaces::appended() {
    m_erased.push_back(false);
    if (m_indexed) {
        // The new row goes to the back of its key's list, keeping that key's rows in order.
        m_places[m_rows.back().key].push_back(m_rows.size() - 1);
    }
}

void SheetRowPlaces::erase(qsizetype row) {
    m_erased[size_t(row)] = true;
    if (m_indexed) {
        std::vector<size_t>& places = m_places[m_rows[size_t(row)].key];
        // Removes the front entry, which relies on the precondition that `row` is the first live
        // row of its key.
        places.erase(places.begin());
    }
}

void SheetRowPlaces::index() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_erased[i]) {
            m_places[m_rows[i].key].push_back(i);
        }
    }
    m_indexed = true;
}

} // namespace DrawingViewer
