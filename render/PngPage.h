#pragma once
// Pages as PNG files, opaque and packed for time: on a 6336 x 4896 page the encoding took 1.35 s as
// premultiplied ARGB at zlib's default level, 1.0 s as opaque RGB, and 0.7 s at level 3 for a file
// a third larger (1.0 MB instead of 0.7 MB), while painting the page took about as long.

#include <QImage>
#include <QString>

namespace DrawingViewer {

namespace PngPage {

// `image` written whole to `path` (through a temporary file beside it), or `error` says why not.
bool write(const QImage& image, const QString& path, QString& error);

} // namespace PngPage

} // namespace DrawingViewer
