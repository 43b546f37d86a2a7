#pragma once
// An enhanced metafile carried inside a Windows metafile, as Office writes an embedded chart's or
// worksheet's presentation: escape records of the comment kind, each holding one piece of the enhanced
// metafile with the count of pieces and the bytes still to come. Programs that read only Windows
// metafiles draw the plainer metafile around the pieces; the pieces joined are the picture to draw.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace DrawingViewer {

namespace CarriedEnhancedMetafile {

// The enhanced metafile `wmf` (placeable or plain) carries, its pieces joined; nothing when it carries
// none, or when a piece's count, size or bytes still to come disagree with the others or with what the
// records hold.
std::optional<QByteArray> of(QByteArrayView wmf);

} // namespace CarriedEnhancedMetafile

} // namespace DrawingViewer
