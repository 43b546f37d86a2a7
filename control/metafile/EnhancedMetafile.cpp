#include "control/metafile/EnhancedMetafile.h"

#include "control/metafile/MetafilePicture.h"

#include <QPainter>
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
    qToLittleEndian<quint16>(quint16(std::min<qsizetype>(claimed, bytes.size() / 8)),
                             bytes.data() + kObjectCount);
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
