#pragma once
// An embedded object (a Word document, a chart, a package) is a compound file that also keeps the
// picture its container shows in its place: a presentation stream holding a metafile or a bitmap,
// a CONTENTS or native stream holding a picture, or, for an Office package, a thumbnail part. That
// picture is what the viewer draws, since it cannot run the object's program.

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <optional>
#include <variant>

namespace DrawingViewer {

class ReadBudget;

namespace OlePreview {

// A decoded bitmap, or a metafile recorded as a picture.
using Preview = std::variant<QImage, QPicture>;

// The best picture the object keeps of itself: an enhanced metafile before a Windows metafile before
// a bitmap, a presentation before the object's own contents; nothing when `object` is neither a
// compound file nor a package, or keeps no picture the players can draw.
std::optional<Preview> previewOf(const QByteArray& object);
// The same, its streams read from the import's `budget`; the overload above gives the object one of
// its own.
std::optional<Preview> previewOf(const QByteArray& object, ReadBudget& budget);

// Bytes that are a picture of their own: an enhanced or Windows metafile, or an image file Qt reads.
std::optional<Preview> previewOfPicture(const QByteArray& bytes);

} // namespace OlePreview

} // namespace DrawingViewer
