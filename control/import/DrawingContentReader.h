#pragma once
// What libvisio leaves out of a drawing, read from the file itself: layers, shape data, hyperlinks
// and comments. A file whose sheets cannot be read gives empty content; its picture is unaffected.

#include "control/model/DocumentContent.h"

#include <QByteArray>

struct _xmlDoc;

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

namespace DrawingContentReader {

// From the text of an XML drawing (.vdx, .vsx, .vtx), or the document parsed from it.
DocumentContent fromXml(const QByteArray& text);
DocumentContent fromXml(const _xmlDoc& document);
// From a package (.vsdx, .vsdm, .vstx, .vssx, ...) or a binary drawing (.vsd, .vss, .vst); the
// stream is left at its start.
DocumentContent fromPackage(librevenge::RVNGInputStream& package);

} // namespace DrawingContentReader

} // namespace DrawingViewer
