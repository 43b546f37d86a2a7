#pragma once
// A drawing as one PDF through QPdfWriter: a page for each drawing page at that page's own size,
// painted by the viewer's painter, so shapes stay vector and text stays text a reader can search.

#include "control/paint/PagePainter.h"

#include <QString>

namespace DrawingViewer {

namespace PdfDocument {

// Written whole to `path` (through a temporary file beside it), or `error` says why not.
bool write(PagePainter& painter, const DrawingDocument& document, const QString& path, QString& error);

} // namespace PdfDocument

} // namespace DrawingViewer
