#pragma once
// Ties the items libvisio drew to the shapes of the document's content. libvisio names the shape an
// item was drawn for where a shape is drawn as several parts or as one path, but not for a shape that
// is only text or only a picture; such an item goes to the next shape in drawing order that has text
// (or any, for a picture) after the last one named. A page of the picture shows the content page of
// its name: libvisio draws background pages as pages too, after the others.

#include "control/model/DrawingDocument.h"

#include <vector>

namespace DrawingViewer {

namespace ContentMatcher {

// `itemShapeIds`: per page of `document`, per item, the shape ID libvisio gave (0 for none). Sets each
// page's content page, item shapes and where each item is drawn.
void match(DrawingDocument& document, const std::vector<std::vector<quint32>>& itemShapeIds);

} // namespace ContentMatcher

} // namespace DrawingViewer
