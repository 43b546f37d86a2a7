#pragma once
// The reviewers' comments marked over the page: a small numbered note at the top right corner of
// each comment's shape, or down the page's left edge for a comment on the page itself, and which
// of them lies under a point, for its tip. Kept in page inches, drawn at a fixed size in pixels.

#include "control/model/DocumentContent.h"

#include <QPointF>
#include <QString>
#include <QTransform>
#include <QVector>

class QPainter;

namespace DrawingViewer {

class CommentMarks {
public:
    struct Marker {
        QPointF inches; // its top left corner, from the page's top left
        QString tip;    // author, date and text
    };

    // The markers of the comments on content page `contentPage` of `content`.
    static QVector<Marker> markersOf(const DocumentContent& content, int contentPage);

    void setMarkers(QVector<Marker> markers) { m_markers = std::move(markers); }
    const QVector<Marker>& markers() const { return m_markers; }
    void paint(QPainter& painter, const QTransform& toViewport) const;
    // The marker under `viewportPoint`, -1 for none.
    int markerAt(QPointF viewportPoint, const QTransform& toViewport) const;

    static constexpr int kSizePixels = 16;

private:
    QVector<Marker> m_markers;
};

} // namespace DrawingViewer
