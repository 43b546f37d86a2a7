/*
 * Builds and recognises the bytes handed to libvisio for a package picture: a 40-byte bitmap info
 * header, then kMark, then the part's path in UTF-8. partOf looks for the mark at the start, or
 * after the 14-byte bitmap file header libvisio may put before it, and reports which of the two it
 * found.
 */
#include "control/import/PictureStandIn.h"

#include <QtEndian>

namespace DrawingViewer {

namespace PictureStandIn {

namespace {

constexpr qsizetype kBitmapHeader = 40;
constexpr qsizetype kFileHeader = 14;
const QByteArray kMark = QByteArrayLiteral("Drawlet packaged picture\n");

std::optional<QString> partAt(const QByteArray& bytes, qsizetype at) {
    const qsizetype name = at + kBitmapHeader + kMark.size();
    // At least one byte must follow the mark, so bytes with an empty part name are not recognised.
    if (bytes.size() <= name || bytes.mid(at + kBitmapHeader, kMark.size()) != kMark) {
        return std::nullopt;
    }
    return QString::fromUtf8(bytes.mid(name));
}

} // namespace

QByteArray standInFor(const QString& part) {
    QByteArray bytes(kBitmapHeader, '\0');
    qToLittleEndian<quint32>(quint32(kBitmapHeader), bytes.data());
    qToLittleEndian<quint16>(1, bytes.data() + 12);  // planes
    qToLittleEndian<quint16>(24, bytes.data() + 14); // bits a pixel: no palette follows
    return bytes + kMark + part.toUtf8();
}

std::optional<Found> partOf(const QByteArray& bytes) {
    if (std::optional<QString> part = partAt(bytes, 0)) {
        return Found{*part, false};
    }
    if (bytes.startsWith("BM")) {
        if (std::optional<QString> part = partAt(bytes, kFileHeader)) {
            return Found{*part, true};
        }
    }
    return std::nullopt;
}

} // namespace PictureStandIn

} // namespace DrawingViewer
