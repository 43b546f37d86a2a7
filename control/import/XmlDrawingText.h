#pragma once
// The text of an XML drawing (.vdx, .vsx, .vtx) as libvisio reads it best. libvisio's XML reader looks
// for the end tag of each section it reads, and the reader reports none for an element written
// empty (`<Fill />`), so one empty section swallowed the rest of the drawing and no page remained.
// And it draws a background page only behind another page, so a drawing of background pages alone
// showed nothing.

#include <QByteArray>
#include <functional>
#include <optional>

struct _xmlDoc;

namespace DrawingViewer {

namespace XmlDrawingText {

// The rewrite holds the text, libxml2's tree of it (several times its size) and the text written
// again at once, so a larger drawing skips it and goes to libvisio's own streaming reader as it is.
constexpr qsizetype kLargestRewrite = 64 * 1024 * 1024;

// Whether bytes starting so may be XML: a tag first, after white space or a byte-order mark.
bool mayBeXml(const QByteArray& start);

// The same document with every empty element written as a start and an end tag, and its pages shown
// when all of them are background pages; nothing when the bytes are not a well-formed XML drawing,
// which then goes to libvisio as it is, and for text larger than kLargestRewrite.
// `inspect`, when given, sees the parsed document as the file has it, before the rewrite, so that a
// reader of its sheets need not parse it again.
std::optional<QByteArray> withEndTags(const QByteArray& text,
                                      const std::function<void(const _xmlDoc&)>& inspect = {});

} // namespace XmlDrawingText

} // namespace DrawingViewer
