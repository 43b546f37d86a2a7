/*
 * Builds, paints and hit-tests the numbered comment markers of one page. markersOf turns the
 * document's comments on a content page into markers placed in page inches, each with its tip
 * text. The owner stores them with setMarkers. paint and markerAt then map each marker's corner
 * through the same viewport transform to a square of fixed pixel size, so a marker keeps its size
 * at any zoom.
 */
#include "control/widgets/CommentMarks.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

namespace DrawingViewer {

namespace {

// Only the corner is transformed, so the square is 16 pixels wide at every zoom.
QRectF markerRect(const CommentMarks::Marker& marker, const QTransform& toViewport) {
    return QRectF(toViewport.map(marker.inches),
                  QSizeF(CommentMarks::kSizePixels, CommentMarks::kSizePixels));
}

// The author, or a translated fallback when empty, then a comma and the local short date when the
// date is valid, then a line feed and the text; with no date, the author line holds the author
// alone.
QString tipOf(const DrawingComment& comment) {
    const QString author = comment.author.isEmpty()
                               ? QCoreApplication::translate("DrawingViewer::CommentMarks", "Unknown author")
                               : comment.author;
    const QString date = comment.date.isValid()
                             ? QLocale().toString(comment.date.toLocalTime(), QLocale::ShortFormat)
                             : QString();
    return (date.isEmpty() ? author : author + QStringLiteral(", ") + date) + QLatin1Char('\n') +
           comment.text;
}

} // namespace

QVector<CommentMarks::Marker> CommentMarks::markersOf(const DocumentContent& content, int contentPage) {
    QVector<Marker> markers;
    // A page index outside the content's pages yields no markers.
    if (contentPage < 0 || contentPage >= static_cast<int>(content.pages.size())) {
        return markers;
    }
    const ContentPage& page = content.pages[static_cast<size_t>(contentPage)];
    int onThePage = 0;
    for (const DrawingComment& comment : content.comments) {
        if (comment.page != contentPage) {
            continue;
        }
        // A shape id of 0 means the page itself; an id the page lacks also falls through to the
        // position or the left edge.
        const ContentShape* shape = comment.shapeId != 0 ? page.shapeById(comment.shapeId) : nullptr;
        // A comment on the page itself goes where the file places it, else down the left edge.
        const QPointF at = shape              ? shape->boundsInches.topRight()
                           : comment.position ? *comment.position
                                              : QPointF(0.05, 0.05 + 0.25 * onThePage++);
        // onThePage counts only the comments stacked on the left edge, 0.25 inch apart: the first
        // at (0.05, 0.05), the second at (0.05, 0.30).
        markers.push_back({at, tipOf(comment)});
    }
    return markers;
}

void CommentMarks::paint(QPainter& painter, const QTransform& toViewport) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(kSizePixels * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < m_markers.size(); ++i) {
        const QRectF rect = markerRect(m_markers[i], toViewport);
        painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        painter.setBrush(QColor(0xFF, 0xE0, 0x40));
        // Inset half a pixel so the one-pixel outline falls on whole pixels inside the square.
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setPen(Qt::black);
        // The number is the marker's place in the list plus one, which follows the order of the
        // document's comments.
        painter.drawText(rect, Qt::AlignCenter, QString::number(i + 1));
    }
    painter.restore();
}

int CommentMarks::markerAt(QPointF viewportPoint, const QTransform& toViewport) const {
    // Scans from the last marker, which paints over earlier ones, so where markers overlap the one
    // on top is found.
    for (int i = static_cast<int>(m_markers.size()) - 1; i >= 0; --i) {
        if (markerRect(m_markers[i], toViewport).contains(viewportPoint)) {
            return i;
        }
    }
    return -1;
}

} // namespace DrawingViewer
