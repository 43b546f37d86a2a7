#pragma once
// An embedded picture: its rectangle in page inches and the decoded image, or the recorded drawing of
// a metafile (an embedded object shows the preview it keeps); a picture neither way can decode keeps
// its rectangle and stays a placeholder.

#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QString>

namespace DrawingViewer {

struct DrawingImage {
    QRectF rectInches;
    double rotationDegrees = 0.0; // clockwise on the page about the rectangle's centre
    QString mimeType;
    QImage image;     // null when Qt could not decode the format
    QPicture picture; // a metafile's drawing; null when there is none
};

} // namespace DrawingViewer
