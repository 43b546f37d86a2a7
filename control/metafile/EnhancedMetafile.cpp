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
#include <uemf_endian.h>
#include <uemf_safe.h>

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
    {76, 84}, {77, 84}, {78, 84, true}, {79, 96},  {80, 48},  // blits, bits to the device
    {81, 48}, {93, 16}, {94, 16},       {114, 84}, {116, 84}, // stretched bits, brushes, blends
};

// Whether an uncompressed bitmap's bits hold every row its header gives: libUEMF checks that the
// bitmap lies in its record, not that its bits are as many as its rows, and the converter reads
// them all. The record has passed libUEMF's checks, so its fields and the header can be read.
bool bitsHoldTheirRows(const char* record, quint32 fields) {
    const auto wordAt = [&](quint32 at) { return qFromLittleEndian<quint32>(record + at); };
    const quint32 headerAt = wordAt(fields), headerSize = wordAt(fields + 4), bitsSize = wordAt(fields + 12);
    if (headerSize < 40) {
        return true; // no bitmap, or a form libUEMF has judged
    }
    const auto width = qint64(qint32(wordAt(headerAt + 4)));
    const auto height = qint64(qint32(wordAt(headerAt + 8)));
    const quint32 bitCount = qFromLittleEndian<quint16>(record + headerAt + 14);
    const quint32 compression = wordAt(headerAt + 16);
    if (compression != 0 && compression != 3) {
        return true; // run-length, JPEG or PNG bits: their length is their own
    }
    const quint64 stride = (quint64(std::max<qint64>(width, 0)) * bitCount + 31) / 32 * 4;
    return stride * quint64(std::abs(height)) <= bitsSize;
}

// Whether every record is whole by libUEMF's checks of each record type (the library libemf2svg is
// built on, whose checks it does not run itself): its size within the metafile and no smaller than
// its type asks, and the offsets, counts and bitmaps it names within the record; and whether every
// record that makes an object names a slot of the header's object table, which libUEMF cannot know;
// and whether the records end in an end record.
// The converter takes all of it on trust and reads far past a short record.
bool recordsAreWhole(const QByteArray& emf, quint16 objectSlots) {
    constexpr quint32 kCreatePen = 38, kCreateBrushIndirect = 39, kExtCreateFontIndirectW = 82,
                      kCreateMonoBrush = 93, kCreateDibPatternBrushPt = 94, kExtCreatePen = 95;
    constexpr quint32 kEndOfFile = 14;
    const char* const end = emf.constData() + emf.size();
    const char* record = emf.constData();
    while (record < end) {
        uint32_t size = 0;
        uint32_t type = 0;
        // A size that is no multiple of four still moves the converter on, from where it ends. The
        // last argument says the bytes are in this machine's order: nothing to turn round.
        if (!U_emf_record_sizeok(record, end, &size, &type, 1) || size % 4 != 0 ||
            !U_emf_record_safe(record)) {
            return false;
        }
        for (const BitmapFields& bitmap : kBitmapRecords) {
            if (bitmap.type == type &&
                (!bitsHoldTheirRows(record, bitmap.fields) ||
                 (bitmap.withMask && !bitsHoldTheirRows(record, bitmap.fields + 28)))) {
                return false;
            }
        }
        switch (type) {
        case kCreatePen:
        case kCreateBrushIndirect:
        case kExtCreateFontIndirectW:
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
        case kExtCreatePen:
            if (qFromLittleEndian<quint32>(record + 8) >= objectSlots) {
                return false;
            }
            break;
        default:
            break;
        }
        if (type == kEndOfFile) {
            return true;
        }
        record += size;
    }
    return false; // no end record: the converter reads on past the metafile's end for one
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
