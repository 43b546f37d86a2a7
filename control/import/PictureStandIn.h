#pragma once
// What libvisio is handed in place of a package's picture part: a few bytes naming the part. libvisio
// copies a picture part into its buffer a few kilobytes at a time, each copy growing the buffer by
// exactly what it adds, so a picture of many megabytes took it a minute; the collector reads the part
// named here from the package itself, in one piece.

#include <QByteArray>
#include <QString>
#include <optional>

namespace DrawingViewer {

namespace PictureStandIn {

// The stand-in for the picture part `part`. It begins as the header of an empty bitmap, since libvisio
// reads a bitmap's header to put a file header before it.
QByteArray standInFor(const QString& part);

struct Found {
    QString part;
    bool fileHeaderAdded = false; // libvisio put a bitmap file header before the stand-in
};

// The part that `bytes` stand in for, as libvisio hands them on; nothing for any other bytes.
std::optional<Found> partOf(const QByteArray& bytes);

} // namespace PictureStandIn

} // namespace DrawingViewer
