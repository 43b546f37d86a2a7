#include "control/metafile/MetafileBitmap.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

extern "C" {
#include <libwmf/defs.h>
#include <libwmf/types.h> // defs.h needs its integer types
}

namespace DrawingViewer {

namespace MetafileBitmap {

// A device-independent bitmap as the metafile holds it, without its file header: Qt reads it once a
// file header is put in front.
QImage imageOfDib(const unsigned char* dib, long length) {
    if (!dib || length < 16) {
        return {};
    }
    const quint32 headerSize = qFromLittleEndian<quint32>(dib);
    qint64 paletteBytes = 0;
    if (headerSize >= 40 && length >= 36) {
        const quint16 bits = qFromLittleEndian<quint16>(dib + 14);
        const quint32 compression = qFromLittleEndian<quint32>(dib + 16);
        const quint32 used = qFromLittleEndian<quint32>(dib + 32);
        paletteBytes = 4 * qint64(used != 0 ? used : (bits <= 8 ? 1u << bits : 0u));
        if (compression == 3 && headerSize == 40) {
            paletteBytes = 12; // the three masks of a bit-field bitmap
        }
    } else if (headerSize == 12) {
        const quint16 bits = qFromLittleEndian<quint16>(dib + 10);
        paletteBytes = bits <= 8 ? 3 * qint64(1u << bits) : 0; // three-byte entries
    }
    const qint64 offset = 14 + qint64(headerSize) + paletteBytes;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + length), file.data() + 2);
    qToLittleEndian<quint32>(quint32(std::min<qint64>(offset, 14 + length)), file.data() + 10);
    file.append(reinterpret_cast<const char*>(dib), length);
    return QImage::fromData(file, "BMP");
}

// What a bitmap drawn with raster operation `rop` leaves on the page, as far as a recording can say
// without the pixels below: AND leaves the page where the bitmap is white, OR and XOR leave it where
// the bitmap is black. A mask drawn with AND and the picture after it with XOR, the usual way to
// draw a shaped picture, so come out as the shape.
QImage asDrawnWith(const QImage& bitmap, std::uint32_t rop) {
    QRgb unchanged = 0;
    switch (rop) {
    case SRCAND:
        unchanged = qRgb(255, 255, 255);
        break;
    case SRCPAINT:
    case SRCINVERT:
        unchanged = qRgb(0, 0, 0);
        break;
    case NOTSRCCOPY: {
        QImage inverted = bitmap.convertToFormat(QImage::Format_RGB32);
        inverted.invertPixels();
        return inverted;
    }
    default:
        return bitmap;
    }
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0x00ffffff) == (unchanged & 0x00ffffff)) {
                row[x] = 0;
            }
        }
    }
    return image;
}

} // namespace MetafileBitmap

} // namespace DrawingViewer
