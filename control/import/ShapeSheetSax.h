#pragma once
// The shapes of a package's page or master part, read by libxml2's SAX interface: a large page's part
// runs to tens of megabytes, and building its tree only to take a few cells of each shape out of it
// cost more than libvisio's own reading of the page.

#include "control/import/ShapeSheet.h"

#include <QByteArray>
#include <vector>

namespace DrawingViewer {

namespace ShapeSheetSax {

// Appends the shapes of the part's top <Shapes> to `shapes`, counting each in `shapeCount` up to the
// content's cap. False, with what was read kept, for bytes that are not well-formed XML or declare a
// document type.
bool readShapes(const QByteArray& part, std::vector<ShapeSheet>& shapes, int& shapeCount);

} // namespace ShapeSheetSax

} // namespace DrawingViewer
