#pragma once
// What is marked over the drawing: the matches of a search, the current one standing out, and the
// selected text frame's thin frame. Outlines are kept in page inches and widened in pixels once per
// zoom, not on every paint.

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

class QPainter;

namespace DrawingViewer {

class PageMarks {
public:
    // `current` is an index into `matches`, or -1.
    void setHighlights(const QVector<QPainterPath>& matches, int current);
    void setSelection(const QPolygonF& outline) { m_selection = outline; }
    // Paints the marks that meet `painted` (viewport pixels) with `toViewport` mapping page inches
    // to the viewport; `selectionColor` is the palette's highlight.
    void paint(QPainter& painter, const QTransform& toViewport, const QRectF& painted,
               const QColor& selectionColor);

private:
    void buildMarks(double scale);

    QVector<QPainterPath> m_matches; // in page inches
    int m_currentMatch = -1;
    QVector<QPainterPath> m_marks; // the matches widened, in pixels from the page's corner at:
    double m_marksScale = 0.0;     // 0 while they wait to be built
    QPolygonF m_selection;
};

} // namespace DrawingViewer
