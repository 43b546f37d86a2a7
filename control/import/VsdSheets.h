#pragma once
// The sheets of a binary drawing (.vsd, .vss, .vst of Visio 5 to Visio 2010): pages, masters, shapes,
// layers and layer membership from the chunks of its "VisioDocument" stream, read within fixed bounds.

#include "control/import/ShapeSheet.h"

#include <QByteArray>
#include <optional>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

namespace VsdSheets {

// Whether the stream starts as a compound file does; the stream is left at its start.
bool isCompoundFile(librevenge::RVNGInputStream& file);
// Nothing when the stream is no compound file holding a drawing stream of a version read here; a
// damaged stream gives what was read before the damage, never more than the content limits allow.
std::optional<DrawingSheets> read(librevenge::RVNGInputStream& file);
// The same from the bytes of the "VisioDocument" stream itself.
std::optional<DrawingSheets> readDocumentStream(const QByteArray& stream);

} // namespace VsdSheets

} // namespace DrawingViewer
