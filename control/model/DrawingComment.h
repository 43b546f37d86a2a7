#pragma once
// A reviewer's comment on a page or one of its shapes.

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <optional>

namespace DrawingViewer {

struct DrawingComment {
    int page = -1;       // index into the document content's pages, -1 when the file names none
    quint32 shapeId = 0; // the shape's ID on that page, 0 for the page itself
    QString author;
    QDateTime date; // invalid when the file gives none
    QString text;
    // Where the file places a comment on the page itself, in inches from the page's top left.
    std::optional<QPointF> position;
};

} // namespace DrawingViewer
