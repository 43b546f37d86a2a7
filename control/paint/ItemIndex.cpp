#include "control/paint/ItemIndex.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace {

// An item that meets more cells than this is tested on every query rather than listed.
constexpr int kMostCellsListed = 16;
constexpr int kMostCells = 1 << 20;

// A line along an axis has no area but must be found; a negative size or an infinite edge is not.
bool isFindable(const QRectF& rect) {
    return rect.width() >= 0.0 && rect.height() >= 0.0 && std::isfinite(rect.left()) &&
           std::isfinite(rect.top()) && std::isfinite(rect.right()) && std::isfinite(rect.bottom());
}

bool rectsMeet(const QRectF& a, const QRectF& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

ItemIndex::ItemIndex(std::vector<QRectF> bounds) : m_bounds(std::move(bounds)) {
    // By hand: QRectF::united passes over rectangles of no size.
    int findable = 0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    for (const QRectF& rect : m_bounds) {
        if (!isFindable(rect)) {
            continue;
        }
        left = findable ? std::min(left, rect.left()) : rect.left();
        top = findable ? std::min(top, rect.top()) : rect.top();
        right = findable ? std::max(right, rect.right()) : rect.right();
        bottom = findable ? std::max(bottom, rect.bottom()) : rect.bottom();
        ++findable;
    }
    m_extent = QRectF(QPointF(left, top), QPointF(right, bottom));
    if (findable == 0) {
        return;
    }
    // About one cell per item, shaped like the extent.
    const double width = std::max(m_extent.width(), 1e-9);
    const double height = std::max(m_extent.height(), 1e-9);
    const double cells = std::clamp(double(findable), 1.0, double(kMostCells));
    // Clamped while still a double: a page far wider than tall asks for more columns than an int holds.
    m_columns = int(std::clamp(std::sqrt(cells * width / height), 1.0, double(kMostCells)));
    m_rows = int(std::clamp(cells / m_columns, 1.0, double(kMostCells / m_columns)));

    // Two passes: count each cell's items, then place them.
    std::vector<int> counts(static_cast<size_t>(m_columns) * m_rows + 1, 0);
    auto forEachListedCell = [&](auto&& visit) {
        for (int item = 0; item < size(); ++item) {
            const QRectF& rect = m_bounds[static_cast<size_t>(item)];
            int c0, r0, c1, r1;
            if (!isFindable(rect) || !cellSpan(rect, c0, r0, c1, r1)) {
                continue;
            }
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsListed) {
                continue;
            }
            for (int row = r0; row <= r1; ++row) {
                for (int column = c0; column <= c1; ++column) {
                    visit(row * m_columns + column, item);
                }
            }
        }
    };
    forEachListedCell([&](int cell, int) { ++counts[static_cast<size_t>(cell) + 1]; });
    for (size_t i = 1; i < counts.size(); ++i) {
        counts[i] += counts[i - 1];
    }
    m_cellStart = counts;
    m_cellItems.resize(static_cast<size_t>(counts.back()));
    forEachListedCell([&](int cell, int item) { m_cellItems[static_cast<size_t>(counts[cell]++)] = item; });

    for (int item = 0; item < size(); ++item) {
        const QRectF& rect = m_bounds[static_cast<size_t>(item)];
        int c0, r0, c1, r1;
        if (isFindable(rect) && cellSpan(rect, c0, r0, c1, r1) &&
            (c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsListed) {
            m_spanning.push_back(item);
        }
    }
}

bool ItemIndex::meets(const QRectF& bounds, const QRectF& rect) {
    return isFindable(bounds) && isFindable(rect) && rectsMeet(bounds, rect);
}

bool ItemIndex::cellSpan(const QRectF& rect, int& firstColumn, int& firstRow, int& lastColumn,
                         int& lastRow) const {
    if (m_columns == 0 || !rectsMeet(rect, m_extent)) {
        return false;
    }
    const double cellWidth = std::max(m_extent.width(), 1e-9) / m_columns;
    const double cellHeight = std::max(m_extent.height(), 1e-9) / m_rows;
    // Clamped before it becomes an int, since a rectangle may reach far past the grid.
    const auto cellOf = [](double at, int count) {
        return int(std::clamp(std::floor(at), 0.0, double(count - 1)));
    };
    auto column = [&](double x) { return cellOf((x - m_extent.left()) / cellWidth, m_columns); };
    auto row = [&](double y) { return cellOf((y - m_extent.top()) / cellHeight, m_rows); };
    firstColumn = column(rect.left());
    lastColumn = column(rect.right());
    firstRow = row(rect.top());
    lastRow = row(rect.bottom());
    return true;
}

std::vector<int> ItemIndex::itemsMeeting(const QRectF& rect) const {
    std::vector<int> found;
    int c0, r0, c1, r1;
    if (!isFindable(rect) || !cellSpan(rect, c0, r0, c1, r1)) {
        return found;
    }
    const long long cellsMet = static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1);
    if (cellsMet * 2 >= static_cast<long long>(m_columns) * m_rows) {
        // Most of the grid: a scan in order is cheaper than gathering and sorting.
        for (int item = 0; item < size(); ++item) {
            const QRectF& bounds = m_bounds[static_cast<size_t>(item)];
            if (isFindable(bounds) && rectsMeet(bounds, rect)) {
                found.push_back(item);
            }
        }
        return found;
    }
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const int cell = row * m_columns + column;
            for (int i = m_cellStart[static_cast<size_t>(cell)];
                 i < m_cellStart[static_cast<size_t>(cell) + 1]; ++i) {
                const int item = m_cellItems[static_cast<size_t>(i)];
                if (rectsMeet(m_bounds[static_cast<size_t>(item)], rect)) {
                    found.push_back(item);
                }
            }
        }
    }
    for (const int item : m_spanning) {
        if (rectsMeet(m_bounds[static_cast<size_t>(item)], rect)) {
            found.push_back(item);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace DrawingViewer
