/*
 * Works out, shape by shape, what the drawing's theme gives each one. resolve points the cell
 * lookup at the shape, then settles fill, line, text and shadow in turn, each only where its cells
 * say themed. Each part reads the shape's quick style cells for two indexes. The colour index
 * gives the placeholder colour that stands for phClr. The matrix index picks an entry from the
 * theme's fill, line, font colour or effect lists, either directly or through the page's variation
 * styles. setPage supplies the page that answers for shapes leaving their variation index to it;
 * with no page, such indexes become 0.
 */
#include "control/import/ThemedShapeResolver.h"

#include "control/import/DrawingTheme.h"
#include "control/import/ThemeCellLookup.h"
#include "control/import/ThemeSheets.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace {
constexpr int kInheritIndex = 65534; // a variation index the page's own decides
} // namespace

class ThemedShapeResolver::Impl {
public:
    Impl(const DrawingTheme& theme, const QHash<int, ThemeSheet>& styles,
         const QHash<int, ThemeSheets>& masters)
        : m_theme(theme), m_cells(styles, masters) {}

    void setPage(const ThemeSheet& page) { m_page = &page; }

    ThemedShape resolve(const ThemeSheet& shape) {
        // Every cell query in the resolve steps below reads this shape, so it is set before them.
        m_cells.setShape(shape);
        ThemedShape themed;
        resolveFill(themed);
        resolveLine(themed);
        resolveText(themed);
        resolveShadow(themed);
        return themed;
    }

    // Whether libvisio draws the shape last resolved: a geometry of its own or its master's, with
    // a fill or a line.
    bool drawsGeometry() const { return m_cells.drawsGeometry(); }

private:
    // The stops of the FillGradient rows the shape inherits, a themed stop's colour and position from
    // `theme`'s stop of the same row, or the placeholder; none where every row is the theme's.
    QVector<QPair<double, QColor>> sheetStops(const ShapeFill& theme, const QColor& placeholder) const {
        QVector<QPair<double, QColor>> stops;
        bool ownStop = false;
        for (int row = 0; row < ThemeSheets::kMostGradientStops; ++row) {
            const QString prefix = u"FillGradient.%1."_qs.arg(row);
            // A Del cell on the shape's own sheet removes that row, even where the master or a
            // style sheet still has it.
            if (m_cells.shape().cells.contains(prefix + u"Del"_qs)) {
                continue;
            }
            const ThemeSheet::Cell* colourCell =
                m_cells.cell(prefix + u"GradientStopColor"_qs, ThemeCategory::Fill);
            // A row with no stop colour anywhere along the inheritance chain is skipped.
            if (!colourCell) {
                continue;
            }
            const bool themeRow = row < theme.gradient.stops.size();
            QColor colour = QColor(colourCell->value);
            // A themed colour, or any value not starting with '#', takes the theme's stop from the
            // same row. Once the theme has fewer stops than rows, it takes the placeholder
            // instead.
            if (colourCell->isThemed() || !colourCell->value.startsWith(u'#')) {
                colour = themeRow ? theme.gradient.stops[row].second : placeholder;
            } else {
                // Only a literal colour makes the stops the shape's own; without one, the caller
                // keeps the theme's gradient unchanged.
                ownStop = true;
            }
            if (!colour.isValid()) {
                continue;
            }
            const double transparency = std::clamp(
                m_cells.decimal(prefix + u"GradientStopColorTrans"_qs, ThemeCategory::Fill, 0.0), 0.0, 1.0);
            // For example, transparency 0.25 on an opaque stop leaves alpha 0.75.
            colour.setAlphaF(static_cast<float>(colour.alphaF() * (1.0 - transparency)));
            const ThemeSheet::Cell* positionCell =
                m_cells.cell(prefix + u"GradientStopPosition"_qs, ThemeCategory::Fill);
            // A position without a value of its own falls back to the theme's stop position for
            // this row. Past the theme's stops it takes the last stop's position, or 0 for the
            // first stop, so extra stops pile onto the previous one.
            const double fallback = themeRow          ? theme.gradient.stops[row].first
                                    : stops.isEmpty() ? 0.0
                                                      : stops.last().first;
            const double position = std::clamp(
                positionCell && !positionCell->isThemed()
                    ? m_cells.decimal(prefix + u"GradientStopPosition"_qs, ThemeCategory::Fill, fallback)
                    : fallback,
                0.0, 1.0);
            stops.append({position, colour});
        }
        if (!ownStop) {
            return {};
        }
        // The sort is stable, so rows at equal positions stay in row order.
        std::stable_sort(stops.begin(), stops.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return stops;
    }

    // The theme's gradient, or a linear one, with the stops and angle of the shape's own cells.
    std::optional<ShapeFill> gradientOf(const ShapeFill& theme, const QColor& placeholder) const {
        ShapeFill fill = theme;
        // A theme fill that is no gradient becomes an empty gradient at angle 0, so only the
        // sheet's own stops can fill it.
        if (fill.kind != ShapeFill::Kind::Gradient) {
            fill = {};
            fill.kind = ShapeFill::Kind::Gradient;
            fill.gradient.angleDegrees = 0.0;
        }
        const QVector<QPair<double, QColor>> stops = sheetStops(theme, placeholder);
        if (!stops.isEmpty()) {
            fill.gradient.stops = stops;
        }
        // With no stops from either the theme or the sheet there is nothing to draw, so the caller
        // gets no fill.
        if (fill.gradient.stops.isEmpty()) {
            return std::nullopt;
        }
        const ThemeSheet::Cell* angle = m_cells.cell(u"FillGradientAngle"_qs, ThemeCategory::Fill);
        const ThemeSheet::Cell* direction = m_cells.cell(u"FillGradientDir"_qs, ThemeCategory::Fill);
        // Direction 0 with a non-themed angle makes the gradient linear, and a positive direction
        // makes it radial around the centre. Any other combination keeps the theme's style or the
        // default one.
        if (direction && !direction->isThemed() && direction->value.toInt() == 0 && angle &&
            !angle->isThemed()) {
            // The cell holds radians, turning as the theme's angle does.
            fill.gradient.style = ShapeGradient::Style::Linear;
            // For example, an angle of pi/2 radians gives 90 - 90 = 0 degrees.
            fill.gradient.angleDegrees =
                90.0 - m_cells.decimal(u"FillGradientAngle"_qs, ThemeCategory::Fill, 0.0) * 180.0 / M_PI;
        } else if (direction && !direction->isThemed() && direction->value.toInt() > 0) {
            fill.gradient.style = ShapeGradient::Style::Radial;
            fill.gradient.centre = {0.5, 0.5};
        }
        // The first and last stops set the end colours, and the plain colour is the start colour.
        fill.gradient.startColor = fill.gradient.stops.first().second;
        fill.gradient.endColor = fill.gradient.stops.last().second;
        fill.color = fill.gradient.startColor;
        return fill;
    }

    int variationIndex(const QString& name, ThemeCategory category) const {
        // The shape's cell is read with 65534 as the default, so an absent, unreadable or 65534
        // value all defer to the page.
        int index = m_cells.number(name, category, kInheritIndex);
        if (index >= kInheritIndex && m_page) {
            bool ok = false;
            // The page's own value is used when it parses; a missing or unparseable page cell
            // gives 0.
            const int page = m_page->cells.value(name).value.toInt(&ok);
            index = ok ? page : 0;
        }
        // Anything still at 65534 or above, as when no page is set, becomes variation 0.
        return index >= kInheritIndex ? 0 : index;
    }

    QColor schemeColour(const QString& name) const { return m_theme.schemeColours.value(name); }

    // A quick style colour index: the scheme's dark, light and accent colours, or a variation's
    // (from 100, and again from 200).
    QColor quickColour(int index, ThemeCategory category) const {
        // Indexes 100 to 106 and 200 to 206 name a variation colour; for example, 203 takes slot 3
        // of the chosen variation. A variation index past the end is capped to the last variation.
        if ((index / 100 == 1 || index / 100 == 2) && index % 100 <= 6 &&
            !m_theme.variationColours.isEmpty()) {
            const int variation = std::min(variationIndex(u"VariationColorIndex"_qs, category),
                                           static_cast<int>(m_theme.variationColours.size()) - 1);
            const QColor colour = m_theme.variationColours[variation][static_cast<std::size_t>(index % 100)];
            // An invalid variation colour falls through to the scheme lookup below.
            if (colour.isValid()) {
                return colour;
            }
        }
        static const QStringList kIndexed = {u"dk1"_qs,     u"lt1"_qs,     u"accent1"_qs, u"accent2"_qs,
                                             u"accent3"_qs, u"accent4"_qs, u"accent5"_qs, u"accent6"_qs};
        // Indexes 0 to 7 map to dk1, lt1 and accent1 to accent6. Every other index uses accent1,
        // including a 100-range index when the theme has no variation colours.
        const QString name = index >= 0 && index < kIndexed.size() ? kIndexed[index] : u"accent1"_qs;
        return schemeColour(name);
    }

    // A quick style matrix index as a 1-based entry of a style list: directly, or through the
    // page's variation style (100 onwards); 0 for none.
    int entryOf(int matrix, int DrawingTheme::VariationStyle::*part, ThemeCategory category) const {
        // For example, matrix 102 under variation style 1 reads slot 2 of that variation's part.
        // Remainders above 3 read slot 3.
        if (matrix >= 100) {
            if (m_theme.variationStyles.isEmpty()) {
                // Without variation styles, a 100-range matrix gives no entry.
                return 0;
            }
            const int variation = std::min(variationIndex(u"VariationStyleIndex"_qs, category),
                                           static_cast<int>(m_theme.variationStyles.size()) - 1);
            const std::size_t which = static_cast<std::size_t>(std::min(matrix % 100, 3));
            return m_theme.variationStyles[variation][which].*part;
        }
        return matrix;
    }

    std::function<QColor(const QString&)> lookUp() const {
        // The lambda captures this, so it may only be called while this object is alive.
        return [this](const QString& name) { return schemeColour(name); };
    }

    ShapeFill fillOf(const DrawingTheme::Fill& fill, const QColor& placeholder) const {
        ShapeFill out;
        if (fill.kind == DrawingTheme::Fill::Kind::Solid) {
            out.kind = ShapeFill::Kind::Solid;
            out.color = fill.colour.resolved(lookUp(), placeholder);
            // A solid colour that cannot be resolved leaves the kind None, so nothing is painted
            // from it.
            if (!out.color.isValid()) {
                out.kind = ShapeFill::Kind::None;
            }
        } else if (fill.kind == DrawingTheme::Fill::Kind::Gradient) {
            out.kind = ShapeFill::Kind::Gradient;
            ShapeGradient& gradient = out.gradient;
            for (const DrawingTheme::GradientStop& stop : fill.stops) {
                const QColor colour = stop.colour.resolved(lookUp(), placeholder);
                // A stop colour that cannot be resolved takes the placeholder, so every theme stop
                // keeps its place.
                gradient.stops.append({stop.position, colour.isValid() ? colour : placeholder});
            }
            gradient.startColor = gradient.stops.first().second;
            gradient.endColor = gradient.stops.last().second;
            out.color = gradient.startColor;
            // A path gradient is rectangular or radial around the theme's centre; any other
            // gradient is linear.
            if (fill.path) {
                gradient.style =
                    fill.rectangular ? ShapeGradient::Style::Rectangular : ShapeGradient::Style::Radial;
                gradient.centre = fill.centre;
            } else {
                // The theme's angle runs clockwise from left to right; ours counter-clockwise from the top
                // down.
                gradient.angleDegrees = 90.0 - fill.angleDegrees;
            }
        }
        return out;
    }

    void resolveFill(ThemedShape& themed) const {
        const bool colourThemed = m_cells.isThemed(u"FillForegnd"_qs, ThemeCategory::Fill);
        const bool patternThemed = m_cells.isThemed(u"FillPattern"_qs, ThemeCategory::Fill);
        const ThemeSheet::Cell* gradientCell = m_cells.cell(u"FillGradientEnabled"_qs, ThemeCategory::Fill);
        const bool gradientThemed = gradientCell && gradientCell->isThemed();
        // Nothing about the fill is left to the theme, so the shape's own fill stands.
        if (!colourThemed && !patternThemed && !gradientThemed) {
            return;
        }
        // The default index 100 reads variation colour 0 where the theme has variations, and
        // accent1 where it has none.
        const QColor placeholder = quickColour(
            m_cells.number(u"QuickStyleFillColor"_qs, ThemeCategory::Fill, 100), ThemeCategory::Fill);
        const int entry = entryOf(m_cells.number(u"QuickStyleFillMatrix"_qs, ThemeCategory::Fill, 0),
                                  &DrawingTheme::VariationStyle::fill, ThemeCategory::Fill);
        ShapeFill solid;
        solid.kind = ShapeFill::Kind::Solid;
        solid.color = placeholder;
        // With no usable style entry, only a themed colour yields a fill: a solid one in the
        // placeholder colour.
        if (entry < 1 || entry > m_theme.fills.size()) {
            if (colourThemed && placeholder.isValid()) {
                themed.fill = solid;
            }
            return;
        }
        const ShapeFill fill = fillOf(m_theme.fills[entry - 1], placeholder);
        // A gradient the shape turns on itself, or leaves to a theme that draws one.
        const bool gradient = gradientThemed ? fill.kind == ShapeFill::Kind::Gradient
                                             : gradientCell && gradientCell->value.toDouble() != 0.0;
        if (gradient) {
            themed.fill = gradientOf(fill, placeholder);
            return;
        }
        // Without a gradient, each kind of theme fill applies only where the cell that governs it
        // is themed. A theme gradient gives only its colour, flat; a solid needs a themed colour;
        // any other kind, None included, needs a themed pattern.
        switch (fill.kind) {
        case ShapeFill::Kind::Gradient:
            // The theme's colour, flat.
            if (colourThemed && placeholder.isValid()) {
                themed.fill = solid;
            }
            break;
        case ShapeFill::Kind::Solid:
            if (colourThemed) {
                themed.fill = fill;
            }
            break;
        default:
            if (patternThemed) {
                themed.fill = fill;
            }
            break;
        }
    }

    void resolveLine(ThemedShape& themed) const {
        const bool colourThemed = m_cells.isThemed(u"LineColor"_qs, ThemeCategory::Line);
        const bool widthThemed = m_cells.isThemed(u"LineWeight"_qs, ThemeCategory::Line);
        const bool patternThemed = m_cells.isThemed(u"LinePattern"_qs, ThemeCategory::Line);
        if (!colourThemed && !widthThemed && !patternThemed) {
            return;
        }
        const int entry = entryOf(m_cells.number(u"QuickStyleLineMatrix"_qs, ThemeCategory::Line, 0),
                                  &DrawingTheme::VariationStyle::line, ThemeCategory::Line);
        const QColor placeholder = quickColour(
            m_cells.number(u"QuickStyleLineColor"_qs, ThemeCategory::Line, 100), ThemeCategory::Line);
        // With no style entry, only a themed colour is filled in, using the placeholder.
        if (entry < 1 || entry > m_theme.lines.size()) {
            if (colourThemed && placeholder.isValid()) {
                themed.strokeColour = placeholder;
            }
            return;
        }
        const DrawingTheme::Line& line = m_theme.lines[entry - 1];
        // A line whose theme entry has no fill is hidden, but only when the pattern is left to the
        // theme.
        if (line.fill.kind == DrawingTheme::Fill::Kind::None) {
            themed.strokeHidden = patternThemed;
            return;
        }
        if (colourThemed) {
            const ShapeFill fill = fillOf(line.fill, placeholder);
            if (fill.kind != ShapeFill::Kind::None) {
                // Only the colour of the line's resolved fill is kept; a gradient line gives its
                // first stop's colour.
                themed.strokeColour = fill.color;
            }
        }
        if (widthThemed) {
            // The theme's width replaces the shape's only where the width cell is themed.
            themed.strokeWidthInches = line.widthInches;
        }
    }

    // A font cell that leaves its face to the theme stores the stand-in "Themed", which names no font:
    // the theme's minor (body) typeface, or its major one where the formula asks for it. A face the
    // drawing's program resolved and stored is the shape's own.
    void resolveFont(ThemedShape& themed) const {
        const ThemeSheet::Cell* font = m_cells.cell(u"Character.Font"_qs, ThemeCategory::Text);
        if (!font || font->value != u"Themed") {
            return;
        }
        const DrawingTheme::Typefaces& faces =
            font->formula.contains(u"MajorFont", Qt::CaseInsensitive) ? m_theme.majorFont : m_theme.minorFont;
        if (faces.latin.isEmpty()) {
            return;
        }
        themed.fontFamilies.append(faces.latin);
        // East Asian and complex script faces follow, skipping empty and repeated names; for
        // example, Calibri, Calibri and Arial give Calibri and Arial.
        for (const QString& face : {faces.eastAsian, faces.complexScript}) {
            if (!face.isEmpty() && !themed.fontFamilies.contains(face)) {
                themed.fontFamilies.append(face);
            }
        }
    }

    void resolveText(ThemedShape& themed) const {
        // The font is resolved even when the colour is not themed, since each is governed by its
        // own cell.
        resolveFont(themed);
        if (!m_cells.isThemed(u"Character.Color"_qs, ThemeCategory::Text)) {
            return;
        }
        const QColor placeholder = quickColour(
            m_cells.number(u"QuickStyleFontColor"_qs, ThemeCategory::Text, 100), ThemeCategory::Text);
        const int entry = entryOf(m_cells.number(u"QuickStyleFontMatrix"_qs, ThemeCategory::Text, 0),
                                  &DrawingTheme::VariationStyle::font, ThemeCategory::Text);
        // A matrix that selects no font colour entry leaves the text colour to the shape.
        if (entry < 1 || entry > m_theme.fontColours.size()) {
            return;
        }
        QColor colour = m_theme.fontColours[entry - 1].resolved(lookUp(), placeholder);
        // A shape whose variation asks for text that stands out, and which draws no fill of its own, keeps
        // light text off the white page: its text takes the fill's colour instead.
        constexpr int kContrastingText = 2;
        // An absent fill pattern reads as 1, that is, filled.
        const bool filled = m_cells.number(u"FillPattern"_qs, ThemeCategory::Fill, 1) != 0;
        if (colour.isValid() &&
            (m_cells.number(u"QuickStyleVariation"_qs, ThemeCategory::Text, 0) & kContrastingText) &&
            !filled && colour.lightnessF() > 0.8) {
            // For example, white text (lightness 1.0) on an unfilled shape takes the colour named
            // by the fill colour index instead.
            colour = quickColour(m_cells.number(u"QuickStyleFillColor"_qs, ThemeCategory::Fill, 100),
                                 ThemeCategory::Fill);
        }
        if (colour.isValid()) {
            themed.textColour = colour;
        }
    }

    void resolveShadow(ThemedShape& themed) const {
        // The theme's effect applies where either shadow cell is left to the theme.
        if (!m_cells.isThemed(u"ShdwPattern"_qs, ThemeCategory::Fill) &&
            !m_cells.isThemed(u"ShapeShdwType"_qs, ThemeCategory::Fill)) {
            return;
        }
        const int entry = entryOf(m_cells.number(u"QuickStyleEffectsMatrix"_qs, ThemeCategory::Fill, 0),
                                  &DrawingTheme::VariationStyle::effect, ThemeCategory::Fill);
        // A theme effect entry that is empty has no shadow to give.
        if (entry < 1 || entry > m_theme.effects.size() || !m_theme.effects[entry - 1]) {
            return;
        }
        const DrawingTheme::Shadow& effect = *m_theme.effects[entry - 1];
        const QColor placeholder = quickColour(
            m_cells.number(u"QuickStyleShadowColor"_qs, ThemeCategory::Fill, 100), ThemeCategory::Fill);
        ShapeShadow shadow;
        shadow.visible = true;
        shadow.color = effect.colour.resolved(lookUp(), placeholder);
        shadow.offsetInches = effect.offsetInches;
        // A colour that cannot be resolved leaves the shadow unset, so the shape's own shadow
        // stays.
        if (shadow.color.isValid()) {
            themed.shadow = shadow;
        }
    }

    const DrawingTheme& m_theme;
    ThemeCellLookup m_cells;
    const ThemeSheet* m_page = nullptr;
};

ThemedShapeResolver::ThemedShapeResolver(const DrawingTheme& theme, const QHash<int, ThemeSheet>& styles,
                                         const QHash<int, ThemeSheets>& masters)
    : m_impl(std::make_unique<Impl>(theme, styles, masters)) {}

ThemedShapeResolver::~ThemedShapeResolver() = default;

void ThemedShapeResolver::setPage(const ThemeSheet& page) {
    m_impl->setPage(page);
}

// Each call re-targets the shared cell lookup, so a later drawsGeometry reports on this shape.
ThemedShape ThemedShapeResolver::resolve(const ThemeSheet& shape) {
    return m_impl->resolve(shape);
}

bool ThemedShapeResolver::drawsGeometry() const {
    return m_impl->drawsGeometry();
}

} // namespace DrawingViewer
