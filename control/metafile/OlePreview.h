#pragma once
// An embedded object (a Word document, a chart, a package) is a compound file that also keeps the
// picture its container shows in its place: a presentation stream, most often holding a metafile.
// That picture is what the viewer draws, since it cannot run the object's program.

#include <QByteArray>
#include <optional>

namespace DrawingViewer {

namespace OlePreview {

// The metafile (WMF, without a placeable header) of the object's first presentation that holds one;
// nothing when `object` is no compound file or keeps no metafile presentation.
std::optional<QByteArray> metafileOf(const QByteArray& object);

} // namespace OlePreview

} // namespace DrawingViewer
