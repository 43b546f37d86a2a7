#pragma once
// Enhanced metafiles (EMF): libemf2svg turns one into SVG, which Qt's SVG renderer records into a
// QPicture within the same limits and units as a WMF picture.

#include <QByteArray>
#include <QPicture>
#include <optional>

namespace DrawingViewer {

namespace EnhancedMetafile {

// The metafile's drawing, framed as its header names; nothing when the bytes are not an enhanced
// metafile or draw nothing.
std::optional<QPicture> toPicture(const QByteArray& emf);

} // namespace EnhancedMetafile

} // namespace DrawingViewer
