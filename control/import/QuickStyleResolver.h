#pragma once
// Resolves the shapes of a drawing package against its theme, where libvisio takes a themed cell's
// stored stand-in value at its word: quick style colour indices into the scheme's accents, dark and
// light colours and the variation colours, matrix indices into the format scheme's fill, line, effect
// and font style lists (directly or through the page's variation style), and the theme's typefaces.
// Explicit cells, of the shape, its master or its style sheets, are left to libvisio.

#include "control/import/ThemedShape.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

class ReadBudget;
struct DrawingTheme;

namespace QuickStyleResolver {

// Nothing for a package without a theme, or for a file that is no package (.vsd, .vdx).
ThemedPages read(librevenge::RVNGInputStream& package, ReadBudget& budget);

// The parts of a package, by name, read through `part`; exposed for the tests and fuzzing.
ThemedPages resolve(const DrawingTheme& theme,
                    const std::function<std::optional<QByteArray>(const QString&)>& part);

} // namespace QuickStyleResolver

} // namespace DrawingViewer
