#pragma once
// Finds the items of a page that meet a rectangle without visiting the others, so that a repaint
// of part of a large page costs what shows there. A uniform grid over the items' bounds: each item
// is listed in the cells it meets, and one that would fill many cells is kept aside and tested on
// every query instead, which bounds the grid's size by the item count.

#include <QRectF>
#include <vector>

namespace DrawingViewer {

class ItemIndex {
public:
    ItemIndex() = default;
    // `bounds[i]` is item i's extent; one of negative size or with an edge not finite is never found.
    explicit ItemIndex(std::vector<QRectF> bounds);

    // The items whose bounds meet `rect`, edges included, in ascending order.
    std::vector<int> itemsMeeting(const QRectF& rect) const;

    // Whether an item of `bounds` meets `rect`, as a query finds it.
    static bool meets(const QRectF& bounds, const QRectF& rect);

    int size() const { return static_cast<int>(m_bounds.size()); }
    const QRectF& boundsOf(int item) const { return m_bounds[static_cast<size_t>(item)]; }

private:
    // The cells a rectangle meets, clamped to the grid; false when it misses the grid.
    bool cellSpan(const QRectF& rect, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const;

    std::vector<QRectF> m_bounds;
    QRectF m_extent;
    int m_columns = 0;
    int m_rows = 0;
    // Cell c lists m_cellItems[m_cellStart[c] .. m_cellStart[c + 1]).
    std::vector<int> m_cellStart;
    std::vector<int> m_cellItems;
    std::vector<int> m_spanning; // too large to list in cells
};

} // namespace DrawingViewer
