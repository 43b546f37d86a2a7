#pragma once
// The sheets of a package drawing (.vsdx, .vsdm, .vstx, .vssx and the rest): its pages, masters and
// comments from the package's XML parts, found through the parts' relationships.

#include "control/import/ShapeSheet.h"

#include <optional>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

namespace VsdxSheets {

// Nothing when the stream is no package of pages or masters; a part that is missing or damaged is
// skipped, the rest read.
std::optional<DrawingSheets> read(librevenge::RVNGInputStream& package);

} // namespace VsdxSheets

} // namespace DrawingViewer
