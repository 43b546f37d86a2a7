#pragma once
// An embedded picture: its rectangle in page inches and the decoded image; an image Qt cannot decode
// (a metafile, an embedded object) keeps its rectangle and stays a placeholder.

#include <QImage>
#include <QRectF>
#include <QString>

struct DrawingImage {
    QRectF rectInches;
    double rotationDegrees = 0.0; // clockwise on the page about the rectangle's centre
    QString mimeType;
    QImage image; // null when the format could not be decoded
};
