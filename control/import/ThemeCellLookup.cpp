/*
 * Resolves a shape's cells by inheritance for the theme code. setShape records the shape and finds
 * its master shape once. Every later query walks the shape, then that master shape, then a chain
 * of style sheets chosen by the line, fill or text category. number and decimal parse the found
 * cell's value and return the caller's default when the cell is absent or its value unusable;
 * drawsGeometry combines these for FillPattern and LinePattern. setShape has to come before any
 * query, since queries dereference the shape pointer without checking it.
 */
#include "control/import/ThemeCellLookup.h"

#include <cmath>

namespace DrawingViewer {

namespace {
// Bounds the walk along style sheets, so a chain that loops back on itself still ends after 32
// steps.
constexpr int kDeepestStyleChain = 32;
} // namespace

void ThemeCellLookup::setShape(const ThemeSheet& shape) {
    m_shape = &shape;
    // The master shape is found once here, so later queries reuse it instead of searching the
    // master's sheets again.
    m_masterShape = masterShapeOf(shape);
}

bool ThemeCellLookup::drawsGeometry() const {
    // Pattern 0 counts as no fill or no line. An absent or unreadable pattern cell counts as 1, so
    // a shape with geometry and no pattern cells is drawn.
    const bool geometry = m_shape->hasGeometry || (m_masterShape && m_masterShape->hasGeometry);
    return geometry && (number(u"FillPattern"_qs, ThemeCategory::Fill, 1) != 0 ||
                        number(u"LinePattern"_qs, ThemeCategory::Line, 1) != 0);
}

const ThemeSheet* ThemeCellLookup::masterShapeOf(const ThemeSheet& shape) const {
    const auto master = m_masters.constFind(shape.master);
    if (master == m_masters.constEnd() || master->sheets.isEmpty()) {
        return nullptr;
    }
    // A negative masterShape picks the master's first top-level sheet, or none when the master has
    // no top-level sheets.
    if (shape.masterShape < 0) {
        return master->topLevel.isEmpty() ? nullptr : &master->sheets[master->topLevel.first()];
    }
    for (const ThemeSheet& candidate : master->sheets) {
        // Otherwise the sheets are searched for a matching id; an id that matches nothing gives no
        // master shape.
        if (candidate.id == static_cast<unsigned>(shape.masterShape)) {
            return &candidate;
        }
    }
    return nullptr;
}

int ThemeCellLookup::styleOf(const ThemeSheet& sheet, ThemeCategory category) {
    return category == ThemeCategory::Line   ? sheet.lineStyle
           : category == ThemeCategory::Fill ? sheet.fillStyle
                                             : sheet.textStyle;
}

// The cell as the shape inherits it: its own, its master shape's, then its style sheets'.
const ThemeSheet::Cell* ThemeCellLookup::cell(const QString& name, ThemeCategory category) const {
    for (const ThemeSheet* sheet : {m_shape, m_masterShape}) {
        if (sheet) {
            if (const auto found = sheet->cells.constFind(name); found != sheet->cells.constEnd()) {
                return &*found;
            }
        }
    }
    // The shape's own style index for the category starts the chain; only a negative one defers to
    // the master shape's.
    int style = styleOf(*m_shape, category);
    if (style < 0 && m_masterShape) {
        style = styleOf(*m_masterShape, category);
    }
    // Each style sheet names its parent for the same category. The walk stops at a negative index,
    // an unknown style or the step limit.
    for (int step = 0; style >= 0 && step < kDeepestStyleChain; ++step) {
        const auto sheet = m_styles.constFind(style);
        if (sheet == m_styles.constEnd()) {
            break;
        }
        if (const auto found = sheet->cells.constFind(name); found != sheet->cells.constEnd()) {
            return &*found;
        }
        style = styleOf(*sheet, category);
    }
    return nullptr;
}

bool ThemeCellLookup::isThemed(const QString& name, ThemeCategory category) const {
    const ThemeSheet::Cell* found = cell(name, category);
    return found && found->isThemed();
}

int ThemeCellLookup::number(const QString& name, ThemeCategory category, int fallback) const {
    const ThemeSheet::Cell* found = cell(name, category);
    bool ok = false;
    const double value = found ? found->value.toDouble(&ok) : 0.0;
    // Only values from 0 up to below a million are truncated to int, which keeps the cast in
    // range. For example 2.7 gives 2, while -1 or an unparseable value gives the fallback.
    return ok && value >= 0.0 && value < 1e6 ? static_cast<int>(value) : fallback;
}

double ThemeCellLookup::decimal(const QString& name, ThemeCategory category, double fallback) const {
    const ThemeSheet::Cell* found = cell(name, category);
    bool ok = false;
    const double value = found ? found->value.toDouble(&ok) : 0.0;
    // NaN and infinities give the fallback; negative and very large finite values pass through
    // unchanged.
    return ok && std::isfinite(value) ? value : fallback;
}

} // namespace DrawingViewer
