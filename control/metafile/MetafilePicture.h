#pragma once
// Windows metafiles (WMF), as embedded objects carry their previews and old drawings their clip art,
// read by libwmflite and recorded as a QPicture: drawn again at any zoom without reading the
// metafile again. Knows nothing of widgets. Enhanced metafiles have a player of their own.

#include <QByteArray>
#include <QPicture>
#include <optional>

namespace DrawingViewer {

namespace MetafilePicture {

// WMF and EMF alike: a metafile larger than this is not a preview or clip art and is not played; the
// picture measures this many units across its larger side, so its integer bounds keep precision.
constexpr qsizetype kLargestMetafile = 64 * 1024 * 1024;
constexpr double kPictureUnits = 10000.0;

// The metafile's drawing; the picture's bounding rectangle is the frame it is drawn for (the
// metafile's window, or what it draws where it sets none); nothing when the bytes are not a
// metafile libwmflite can play, or it draws nothing.
std::optional<QPicture> fromWmf(const QByteArray& wmf);

} // namespace MetafilePicture

} // namespace DrawingViewer
