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

// Whether every record that makes an object names a slot of the header's object table, and a font
// record holds its whole font: the converter takes both on trust and reads far past a short record.
bool objectRecordsAreWhole(const QByteArray& emf, quint16 objectSlots) {
    constexpr quint32 kCreatePen = 38, kCreateBrushIndirect = 39, kExtCreateFontIndirectW = 82,
                      kCreateMonoBrush = 93, kCreateDibPatternBrushPt = 94, kExtCreatePen = 95;
    constexpr quint32 kFontRecordSize = 8 + 4 + 92; // type, size, object index, LOGFONTW
    const auto wordAt = [&](qsizetype at) { return qFromLittleEndian<quint32>(emf.constData() + at); };
    qsizetype at = wordAt(4); // past the header record
    while (at >= 8 && at + 12 <= emf.size()) {
        const quint32 type = wordAt(at);
        const quint32 size = wordAt(at + 4);
        if (size < 8 || size % 4 != 0 || size > quint32(emf.size() - at)) {
            break; // the converter stops at a record that does not fit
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
    if (!objectRecordsAreWhole(bytes, objectSlots)) {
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
