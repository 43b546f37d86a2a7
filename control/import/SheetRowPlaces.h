#pragma once
// Where each key's rows stand among a shape's merged data or link rows, as the shape's own rows are
// laid over its master's: a row of the shape's own lands on the first row of its key. Found by a
// search for the few rows most shapes have, and through an index once there are more: a shape of
// thousands of rows over its master's as many would otherwise compare every row with every other.

#include "control/import/ShapeSheet.h"

#include <QHash>
#include <vector>

namespace DrawingViewer {

class SheetRowPlaces {
public:
    // `rows` is the list being merged; it outlives this and is told of through `appended`.
    explicit SheetRowPlaces(const std::vector<SheetRow>& rows);

    // The first row of `key` not erased, or -1.
    qsizetype first(const QString& key);
    // The list has a new last row.
    void appended();
    // Takes the row, which is the first of its key, out of the merge.
    void erase(qsizetype row);
    bool isErased(size_t row) const { return m_erased[row]; }

private:
    void index();

    const std::vector<SheetRow>& m_rows;
    std::vector<bool> m_erased;
    QHash<QString, std::vector<size_t>> m_places; // once indexed: each key's rows not erased, first first
    bool m_indexed = false;
};

} // namespace DrawingViewer
