#pragma once
// A shape's cells as it inherits them, for the theme: its own, its master shape's, then its line,
// fill or text style sheet's and theirs in turn.

#include "control/import/ThemeSheets.h"

#include <QHash>
#include <QString>

namespace DrawingViewer {

// Which style sheet a cell is inherited from.
enum class ThemeCategory { Line, Fill, Text };

class ThemeCellLookup {
public:
    ThemeCellLookup(const QHash<int, ThemeSheet>& styles, const QHash<int, ThemeSheets>& masters)
        : m_styles(styles), m_masters(masters) {}

    // The shape whose cells are looked up from now on; it outlives its lookups.
    void setShape(const ThemeSheet& shape);
    const ThemeSheet& shape() const { return *m_shape; }

    const ThemeSheet::Cell* cell(const QString& name, ThemeCategory category) const;
    bool isThemed(const QString& name, ThemeCategory category) const;
    int number(const QString& name, ThemeCategory category, int fallback) const;
    double decimal(const QString& name, ThemeCategory category, double fallback) const;
    // Whether libvisio draws the shape: a geometry of its own or its master's, with a fill or a line.
    bool drawsGeometry() const;

private:
    const ThemeSheet* masterShapeOf(const ThemeSheet& shape) const;
    static int styleOf(const ThemeSheet& sheet, ThemeCategory category);

    const QHash<int, ThemeSheet>& m_styles;
    const QHash<int, ThemeSheets>& m_masters;
    const ThemeSheet* m_shape = nullptr;
    const ThemeSheet* m_masterShape = nullptr;
};

} // namespace DrawingViewer
