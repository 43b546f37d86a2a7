#pragma once
// The document's content from the file's sheets: each shape's master laid under it (cells, data rows,
// hyperlinks, text), its layers named by the page's layer list, its bounds on the page.

#include "control/import/ShapeSheet.h"
#include "control/model/DocumentContent.h"

namespace DrawingViewer {

namespace ContentBuilder {

DocumentContent build(const DrawingSheets& sheets);

} // namespace ContentBuilder

} // namespace DrawingViewer
