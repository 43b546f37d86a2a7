#pragma once
// Pages as PNG files. The encoder's level is chosen for time: on a large page the deflate at the
// default level took as long as the painting, and level 1 costs a little size for a third of it.

#include <QImage>
#include <QString>

namespace DrawingViewer {

namespace PngPage {

// `image` written whole to `path` (through a temporary file beside it), or `error` says why not.
bool write(const QImage& image, const QString& path, QString& error);

} // namespace PngPage

} // namespace DrawingViewer
