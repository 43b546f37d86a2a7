#include "control/metafile/EnhancedMetafile.h"

#include "control/metafile/MetafilePicture.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emf2svg.h>
#include <memory>

namespace DrawingViewer {

namespace EnhancedMetafile {

using MetafilePicture::kLargestMetafile;
using MetafilePicture::kPictureUnits;

namespace {

// Where a record that carries bitmaps keeps, from this offset on, the offset and size of a bitmap's
// header and of its bits; a mask blit carries a second bitmap 28 bytes further on.
struct BitmapFields {
    quint32 type;
    quint32 fields;
    bool withMask = false;
};
constexpr BitmapFields kBitmapRecords[] = {
    {76, 84},       // bit blit
    {77, 84},       // stretch blit
    {78, 84, true}, // mask blit
    {79, 96},       // parallelogram blit
    {80, 48},       // bits to the device
    {81, 48},       // stretched bits
    {93, 16},       // monochrome brush
    {94, 16},       // bitmap pattern brush
    {114, 84},      // alpha blend
    {116, 84},      // transparent blit
};

// Whether a bitmap a record names lies whole in the record: its header, the colours the header asks
// for, and, uncompressed, every row of its bits.
bool bitmapIsWhole(const QByteArray& emf, qsizetype record, quint32 size, quint32 fields) {
    const auto wordAt = [&](qsizetype at) { return qFromLittleEndian<quint32>(emf.constData() + at); };
    const quint64 headerAt = wordAt(record + fields), headerSize = wordAt(record + fields + 4);
    const quint64 bitsAt = wordAt(record + fields + 8), bitsSize = wordAt(record + fields + 12);
    if (headerSize == 0) {
        return bitsSize == 0 || (bitsAt >= fields + 16 && bitsAt + bitsSize <= size);
    }
    constexpr quint64 kInfoHeader = 40;
    if (headerAt < fields + 16 || headerSize < kInfoHeader || headerAt + headerSize > size ||
        bitsAt + bitsSize > size) {
        return false;
    }
    const qsizetype header = record + qsizetype(headerAt);
    const auto width = qint64(qint32(wordAt(header + 4)));
    const auto height = qint64(qint32(wordAt(header + 8)));
    const quint32 bitCount = qFromLittleEndian<quint16>(emf.constData() + header + 14);
    const quint32 compression = wordAt(header + 16);
    const quint64 used = wordAt(header + 32);
    if (bitCount <= 8 && used > (1u << bitCount)) {
        return false;
    }
    const quint64 colours = used ? used : (bitCount <= 8 ? (1u << bitCount) : 0);
    const quint64 masks = compression == 3 ? 12 : 0; // bit fields
    if (kInfoHeader + masks + colours * 4 > headerSize) {
        return false;
    }
    if (compression != 0 && compression != 3) {
        return true; // run-length, JPEG or PNG bits: their length is their own
    }
    if (width <= 0 || width > 1 << 20 || height == 0 || std::abs(height) > 1 << 20 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
         bitCount != 32)) {
        return false;
    }
    const quint64 stride = (quint64(width) * bitCount + 31) / 32 * 4;
    return stride * quint64(std::abs(height)) <= bitsSize;
}

// Whether every record that makes an object names a slot of the header's object table, a font
// record holds its whole font, and a record that carries a bitmap holds it whole: the converter
// takes all of them on trust and reads far past a short record.
bool recordsAreWhole(const QByteArray& emf, quint16 objectSlots) {
    constexpr quint32 kCreatePen = 38, kCreateBrushIndirect = 39, kExtCreateFontIndirectW = 82,
                      kCreateMonoBrush = 93, kCreateDibPatternBrushPt = 94, kExtCreatePen = 95;
    constexpr quint32 kFontRecordSize = 8 + 4 + 92; // type, size, object index, LOGFONTW
    const auto wordAt = [&](qsizetype at) { return qFromLittleEndian<quint32>(emf.constData() + at); };
    constexpr quint32 kEndOfFile = 14;
    qsizetype at = wordAt(4); // past the header record
    while (at >= 8 && at + 12 <= emf.size()) {
        const quint32 type = wordAt(at);
        const quint32 size = wordAt(at + 4);
        // The converter goes on past a record whose size is no multiple of four, reading the next
        // from where it ends, so such a record is no end: a metafile whose records do not line up
        // up to its end record is not drawn.
        if (size < 8 || size % 4 != 0 || size > quint32(emf.size() - at)) {
            return false;
        }
        if (type == kEndOfFile) {
            break;
        }
        for (const BitmapFields& record : kBitmapRecords) {
            if (record.type != type) {
                continue;
            }
            const quint32 last = record.fields + (record.withMask ? 28 : 0);
            if (size < last + 16 || !bitmapIsWhole(emf, at, size, record.fields) ||
                (record.withMask && !bitmapIsWhole(emf, at, size, last))) {
                return false;
            }
        }
        switch (type) {
        case kExtCreateFontIndirectW:
            if (size < kFontRecordSize) {
                return false;
            }
            [[fallthrough]];
        case kCreatePen:
        case kCreateBrushIndirect:
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
        case kExtCreatePen:
            if (wordAt(at + 8) >= objectSlots) {
                return false;
            }
            break;
        default:
            break;
        }
        at += size;
    }
    return true;
}

// The converter writes some attributes twice, a clip path most often, and an XML reader refuses the
// whole document for it; each element keeps the first of its attributes of one name.
QByteArray withoutRepeatedAttributes(const QByteArray& svg) {
    static const QRegularExpression tag(QStringLiteral(R"(<[A-Za-z][^<>]*>)"));
    static const QRegularExpression attribute(
        QStringLiteral(R"(\s+([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*"[^"]*")"));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (const QRegularExpressionMatch& element : tag.globalMatch(text)) {
        out += QStringView(text).sliced(done, element.capturedStart() - done);
        const QString whole = element.captured();
        QStringList seen;
        QString kept;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& pair : attribute.globalMatch(whole)) {
            kept += QStringView(whole).sliced(at, pair.capturedStart() - at);
            if (!seen.contains(pair.captured(1))) {
                seen << pair.captured(1);
                kept += pair.captured();
            }
            at = pair.capturedEnd();
        }
        kept += QStringView(whole).sliced(at);
        out += kept;
        done = element.capturedEnd();
    }
    out += QStringView(text).sliced(done);
    return out.toUtf8();
}

} // namespace

std::optional<QPicture> toPicture(const QByteArray& emf) {
    if (emf.size() < 88 || emf.size() > kLargestMetafile) {
        return std::nullopt; // shorter than the header record every metafile starts with
    }
    QByteArray bytes = emf; // the converter takes a buffer it may write to
    // The converter reads the header's description, text for people that it then drops, up to a null
    // it may not find before the metafile ends; our copy goes without one.
    constexpr qsizetype kDescriptionFields = 60; // its length and its offset
    std::fill_n(bytes.data() + kDescriptionFields, 8, '\0');
    // The converter allocates and walks a table of every object the header claims, megabytes for the
    // most it can claim; our copy claims no more than the metafile's records (8 bytes at least) make.
    constexpr qsizetype kObjectCount = 56;
    const auto claimed = qFromLittleEndian<quint16>(bytes.constData() + kObjectCount);
    const auto objectSlots = quint16(std::min<qsizetype>(claimed, bytes.size() / 8));
    qToLittleEndian<quint16>(objectSlots, bytes.data() + kObjectCount);
    if (!recordsAreWhole(bytes, objectSlots)) {
        return std::nullopt;
    }
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* svg = nullptr;
    size_t svgLength = 0;
    const int converted = emf2svg(bytes.data(), size_t(bytes.size()), &svg, &svgLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (!converted || !svg || svgLength == 0) {
        return std::nullopt;
    }
    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    if (!renderer.isValid()) {
        renderer.load(withoutRepeatedAttributes(QByteArray(svg, qsizetype(svgLength))));
    }
    const QSizeF size = renderer.viewBoxF().size();
    if (!renderer.isValid() || size.width() <= 0.0 || size.height() <= 0.0) {
        return std::nullopt;
    }
    const double units = kPictureUnits / std::max(size.width(), size.height());
    const QRect bounds(0, 0, int(std::ceil(size.width() * units)), int(std::ceil(size.height() * units)));
    QPicture picture;
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(bounds));
    painter.end();
    picture.setBoundingRect(bounds);
    return picture;
}

} // namespace EnhancedMetafile

} // namespace DrawingViewer
