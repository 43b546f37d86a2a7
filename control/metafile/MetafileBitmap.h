#pragma once
// The bitmaps of a metafile: device-independent bitmaps without their file header, and what one
// drawn with a raster operation leaves on the page.

#include <QImage>
#include <cstdint>

namespace DrawingViewer {

namespace MetafileBitmap {

QImage imageOfDib(const unsigned char* dib, long length);
QImage asDrawnWith(const QImage& bitmap, std::uint32_t rop);

} // namespace MetafileBitmap

} // namespace DrawingViewer
