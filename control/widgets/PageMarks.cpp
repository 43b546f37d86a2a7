#include "control/widgets/PageMarks.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace DrawingViewer {

void PageMarks::setHighlights(const QVector<QPainterPath>& matches, int current) {
    m_matches = matches;
    m_currentMatch = current;
    m_marksScale = 0.0; // built at the next paint, at the zoom it paints at
}

// Matches in a translucent yellow, the current one in orange with an outline, the selection as a thin
// dashed frame; the fills are light enough that the text stays readable.
void PageMarks::paint(QPainter& painter, const QTransform& toViewport, const QRectF& painted,
                      const QColor& selectionColor) {
    const double scale = toViewport.m11();
    if (scale != m_marksScale) {
        buildMarks(scale);
    }
    const QPointF origin(toViewport.dx(), toViewport.dy());
    const QRectF near = painted.translated(-origin).adjusted(-2, -2, 2, 2); // the current one's pen
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    for (int index = 0; index < m_marks.size(); ++index) {
        if (!m_marks[index].boundingRect().intersects(near)) {
            continue;
        }
        const bool current = index == m_currentMatch;
        painter.setPen(current ? QPen(QColor(200, 90, 0), 1.5) : Qt::NoPen);
        painter.setBrush(current ? QColor(255, 150, 0, 110) : QColor(255, 230, 0, 110));
        painter.drawPath(m_marks[index]);
    }
    painter.restore();
    if (!m_selection.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(selectionColor, 1.0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(toViewport.map(m_selection));
        painter.restore();
    }
}

// Each match's outline in pixels from the page's corner, a little wider than the glyphs so the mark
// reads at any zoom.
void PageMarks::buildMarks(double scale) {
    const QTransform toPixels = QTransform::fromScale(scale, scale);
    const QPainterPathStroker widening(QPen(Qt::black, 3.0));
    m_marks.clear();
    m_marks.reserve(m_matches.size());
    for (const QPainterPath& match : m_matches) {
        const QPainterPath shown = toPixels.map(match);
        m_marks << widening.createStroke(shown).united(shown);
    }
    m_marksScale = scale;
}

} // namespace DrawingViewer
