#pragma once
// The sheets of an XML drawing (.vdx, .vsx, .vtx): its pages and masters, each cell an element of
// its own, brought to the same sheets a package's parts give.

#include "control/import/ShapeSheet.h"

#include <QByteArray>
#include <optional>

struct _xmlDoc;

namespace DrawingViewer {

namespace VdxSheets {

// Nothing when the bytes are no well-formed XML drawing, or declare a document type.
std::optional<DrawingSheets> read(const QByteArray& text);
// The same from a document already parsed (without entity substitution); nothing for one that
// declares a document type.
std::optional<DrawingSheets> read(const _xmlDoc& document);

} // namespace VdxSheets

} // namespace DrawingViewer
