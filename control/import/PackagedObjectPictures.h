#pragma once
// The pictures a drawing package (.vsdx) keeps for its embedded objects: each object part in
// visio/embeddings names, in its relationships, the image part Visio shows in its place.

#include <QByteArray>
#include <QHash>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

class ReadBudget;

namespace PackagedObjectPictures {

// The key under which an object's picture is kept: a digest of the object's bytes, the one thing
// libvisio hands over of the object.
QByteArray keyOf(const QByteArray& object);

// The bytes of each embedded object's image part by the key of the object's bytes, read from the
// import's `budget`; empty for any stream that is no package or keeps no such pictures. An object
// or picture past the budget has no entry.
QHash<QByteArray, QByteArray> read(librevenge::RVNGInputStream& package, ReadBudget& budget);

} // namespace PackagedObjectPictures

} // namespace DrawingViewer
