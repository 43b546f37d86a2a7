#pragma once
// The text of an XML drawing (.vdx, .vsx, .vtx) as libvisio reads it best. libvisio's XML reader looks
// for the end tag of each section it reads, and the reader reports none for an element written
// empty (`<Fill />`), so one empty section swallowed the rest of the drawing and no page remained.
// And it draws a background page only behind another page, so a drawing of background pages alone
// showed nothing.

#include <QByteArray>
#include <optional>

namespace DrawingViewer {

namespace XmlDrawingText {

// Whether bytes starting so may be XML: a tag first, after white space or a byte-order mark.
bool mayBeXml(const QByteArray& start);

// The same document with every empty element written as a start and an end tag, and its pages shown
// when all of them are background pages; nothing when the bytes are not a well-formed XML drawing,
// which then goes to libvisio as it is.
std::optional<QByteArray> withEndTags(const QByteArray& text);

} // namespace XmlDrawingText

} // namespace DrawingViewer
