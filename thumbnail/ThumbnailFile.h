#pragma once
// The thumbnail written as a file manager wants it: a PNG made under a temporary name in the output's
// folder and renamed into place when whole, so a reader never sees part of one, and nothing is left
// when writing fails or the process is ended on the way.

#include <QImage>
#include <QString>

namespace DrawingViewer {

namespace ThumbnailFile {

bool write(const QImage& image, const QString& path, QString& error);

} // namespace ThumbnailFile

} // namespace DrawingViewer
