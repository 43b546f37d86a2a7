#pragma once
// What a drawing's theme gives one shape: its fill, line, text colour, typefaces and shadow, where the
// cells it inherits leave them to the theme.

#include "control/import/ThemedShape.h"

#include <QHash>
#include <memory>

namespace DrawingViewer {

struct DrawingTheme;
struct ThemeSheet;
struct ThemeSheets;

class ThemedShapeResolver {
public:
    // The document's style sheets by id and the masters' shapes by master id; both outlive it.
    ThemedShapeResolver(const DrawingTheme& theme, const QHash<int, ThemeSheet>& styles,
                        const QHash<int, ThemeSheets>& masters);
    ~ThemedShapeResolver();

    // The page sheet whose variation the shapes resolved next follow.
    void setPage(const ThemeSheet& page);
    ThemedShape resolve(const ThemeSheet& shape);
    // Whether libvisio draws the shape last resolved: a geometry of its own or its master's, with
    // a fill or a line.
    bool drawsGeometry() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace DrawingViewer
