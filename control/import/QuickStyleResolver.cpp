/*
 * Works out, for every shape on every page of a drawing package, the fill, line, text colour and
 * shadow that its themed cells take from the theme. resolve first reads the style sheets, then
 * each page part that the page list names through its relationships. It loads the masters that
 * those shapes are instances of only when they are first needed. One ShapeResolver is pointed at
 * each page in turn with setPage and looks up every cell in the shape, then in its master shape,
 * then along its chain of style sheets. Quick style indices in those cells pick scheme or
 * variation colours and entries of the theme's fill, line, font and effect lists.
 */
#include "control/import/QuickStyleResolver.h"

#include "control/import/DrawingTheme.h"
#include "control/import/ShapeSheets.h"
#include "control/metafile/ReadBudget.h"

#include <QDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <librevenge-stream/librevenge-stream.h>

namespace DrawingViewer {

namespace QuickStyleResolver {

namespace {

constexpr int kInheritIndex = 65534; // a variation index the page's own decides
// Bounds the walk up the style sheets in cell(), so a style that names itself, or a loop of
// styles, ends after this many steps.
constexpr int kDeepestStyleChain = 32;

// A relationships part as id -> target part, resolved against the folder `base`.
QHash<QString, QString> relationshipsOf(const QByteArray& xml, const QString& base) {
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A part that declares a document type yields no relationships at all, so no page or
        // master is reached through it.
        if (token == QXmlStreamReader::DTD) {
            return {};
        }
        // External targets are not parts of the package and are left out.
        if (token == QXmlStreamReader::StartElement && reader.name() == u"Relationship" &&
            reader.attributes().value(QLatin1String("TargetMode")) != u"External") {
            const QString target = reader.attributes().value(QLatin1String("Target")).toString();
            // An absolute target loses its leading slash; a relative one is joined to the base and
            // cleaned, e.g. base "visio/pages/" with "../masters/master1.xml" gives
            // "visio/masters/master1.xml".
            targets.insert(reader.attributes().value(QLatin1String("Id")).toString(),
                           target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(base + target));
        }
    }
    return targets;
}

enum class Category { Line, Fill, Text };

// Keeps references to the theme, the style map and the master map, which must outlive it. resolve
// sets m_shape and m_masterShape, which every private helper reads, so drawsGeometry reports on
// the shape most recently resolved and must be called after resolve.
class ShapeResolver {
public:
    ShapeResolver(const DrawingTheme& theme, const QHash<int, ThemeCellSheet>& styles,
                  const QHash<int, ShapeSheets>& masters)
        : m_theme(theme), m_styles(styles), m_masters(masters) {}

    // Only the pointer is kept; the page's cells answer variation indices that the shape leaves to
    // the page, so it must be set before that page's shapes are resolved.
    void setPage(const ThemeCellSheet& page) { m_page = &page; }

    ThemedShape resolve(const ThemeCellSheet& shape) {
        m_shape = &shape;
        // The master shape must be found before any resolve step, because every cell lookup falls
        // back to it.
        m_masterShape = masterShapeOf(shape);
        ThemedShape themed;
        resolveFill(themed);
        resolveLine(themed);
        resolveText(themed);
        resolveShadow(themed);
        return themed;
    }

    // Whether libvisio draws the shape last resolved: a geometry of its own or its master's, with
    // a fill or a line.
    bool drawsGeometry() const {
        // With no FillPattern or LinePattern cell anywhere in the chain, each defaults to 1, so a
        // shape with geometry and no pattern cells counts as drawn.
        const bool geometry = m_shape->hasGeometry || (m_masterShape && m_masterShape->hasGeometry);
        return geometry && (number(u"FillPattern"_qs, Category::Fill, 1) != 0 ||
                            number(u"LinePattern"_qs, Category::Line, 1) != 0);
    }

private:
    // Null when the master is unknown or has no sheets; a negative masterShape means the master's
    // first top-level shape, otherwise its shape with that id is searched for.
    const ThemeCellSheet* masterShapeOf(const ThemeCellSheet& shape) const {
        const auto master = m_masters.constFind(shape.master);
        if (master == m_masters.constEnd() || master->sheets.isEmpty()) {
            return nullptr;
        }
        if (shape.masterShape < 0) {
            return master->topLevel.isEmpty() ? nullptr : &master->sheets[master->topLevel.first()];
        }
        for (const ThemeCellSheet& candidate : master->sheets) {
            if (candidate.id == static_cast<unsigned>(shape.masterShape)) {
                return &candidate;
            }
        }
        return nullptr;
    }

    int styleOf(const ThemeCellSheet& sheet, Category category) const {
        // Text is the choice for any category other than Line and Fill.
        return category == Category::Line   ? sheet.lineStyle
               : category == Category::Fill ? sheet.fillStyle
                                            : sheet.textStyle;
    }

    // The cell as the shape inherits it: its own, its master shape's, then its style sheets'.
    const ThemeCellSheet::Cell* cell(const QString& name, Category category) const {
        for (const ThemeCellSheet* sheet : {m_shape, m_masterShape}) {
            if (sheet) {
                if (const auto found = sheet->cells.constFind(name); found != sheet->cells.constEnd()) {
                    return &*found;
                }
            }
        }
        // A shape that names no style of this category (negative) takes its master shape's; each
        // style sheet's own style of the same category then leads to the next one, until an index
        // is negative or unknown.
        int style = styleOf(*m_shape, category);
        if (style < 0 && m_masterShape) {
            style = styleOf(*m_masterShape, category);
        }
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

    bool isThemed(const QString& name, Category category) const {
        const ThemeCellSheet::Cell* found = cell(name, category);
        return found && found->isThemed();
    }

    // Truncates toward zero, so "2.7" gives 2; a missing, unparsable, negative or very large value
    // (1e6 or more) gives the fallback.
    int number(const QString& name, Category category, int fallback) const {
        const ThemeCellSheet::Cell* found = cell(name, category);
        bool ok = false;
        const double value = found ? found->value.toDouble(&ok) : 0.0;
        return ok && value >= 0.0 && value < 1e6 ? static_cast<int>(value) : fallback;
    }

    // Unlike number(), keeps negative and fractional values; only a missing, unparsable or
    // non-finite value falls back.
    double decimal(const QString& name, Category category, double fallback) const {
        const ThemeCellSheet::Cell* found = cell(name, category);
        bool ok = false;
        const double value = found ? found->value.toDouble(&ok) : 0.0;
        return ok && std::isfinite(value) ? value : fallback;
    }

    // The stops of the FillGradient rows the shape inherits, a themed stop's colour and position from
    // `theme`'s stop of the same row, or the placeholder; none where every row is the theme's.
    QVector<QPair<double, QColor>> sheetStops(const ShapeFill& theme, const QColor& placeholder) const {
        QVector<QPair<double, QColor>> stops;
        bool ownStop = false;
        for (int row = 0; row < ShapeSheets::kMostGradientStops; ++row) {
            const QString prefix = u"FillGradient.%1."_qs.arg(row);
            // A deletion is checked only among the shape's own cells, so a row that the shape
            // deletes is skipped even where its master or style still has it.
            if (m_shape->cells.contains(prefix + u"Del"_qs)) {
                continue;
            }
            const ThemeCellSheet::Cell* colourCell = cell(prefix + u"GradientStopColor"_qs, Category::Fill);
            if (!colourCell) {
                continue;
            }
            const bool themeRow = row < theme.gradient.stops.size();
            QColor colour = QColor(colourCell->value);
            // A themed or non-hex value takes the theme's stop colour of the same row, or the
            // placeholder for rows beyond the theme's stops.
            if (colourCell->isThemed() || !colourCell->value.startsWith(u'#')) {
                colour = themeRow ? theme.gradient.stops[row].second : placeholder;
            } else {
                // Only a literal "#" colour counts as the shape's own, and only then are the
                // sheet's stops used at all.
                ownStop = true;
            }
            if (!colour.isValid()) {
                continue;
            }
            const double transparency =
                std::clamp(decimal(prefix + u"GradientStopColorTrans"_qs, Category::Fill, 0.0), 0.0, 1.0);
            // Transparency scales the existing alpha: 0.25 on an opaque colour leaves alpha 0.75.
            colour.setAlphaF(static_cast<float>(colour.alphaF() * (1.0 - transparency)));
            const ThemeCellSheet::Cell* positionCell =
                cell(prefix + u"GradientStopPosition"_qs, Category::Fill);
            // A stop with no usable position takes the theme's position for its row, else the
            // previous stop's, else 0.
            const double fallback = themeRow          ? theme.gradient.stops[row].first
                                    : stops.isEmpty() ? 0.0
                                                      : stops.last().first;
            const double position =
                std::clamp(positionCell && !positionCell->isThemed()
                               ? decimal(prefix + u"GradientStopPosition"_qs, Category::Fill, fallback)
                               : fallback,
                           0.0, 1.0);
            stops.append({position, colour});
        }
        // With no own colour the stops are dropped, so gradientOf keeps the theme's stops
        // unchanged.
        if (!ownStop) {
            return {};
        }
        // A stable sort keeps rows that share a position in their row order.
        std::stable_sort(stops.begin(), stops.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return stops;
    }

    // The theme's gradient, or a linear one, with the stops and angle of the shape's own cells.
    std::optional<ShapeFill> gradientOf(const ShapeFill& theme, const QColor& placeholder) const {
        ShapeFill fill = theme;
        if (fill.kind != ShapeFill::Kind::Gradient) {
            // A theme fill that is not a gradient gives way to an empty gradient at 0 degrees,
            // whose stops can then come only from the sheet.
            fill = {};
            fill.kind = ShapeFill::Kind::Gradient;
            fill.gradient.angleDegrees = 0.0;
        }
        const QVector<QPair<double, QColor>> stops = sheetStops(theme, placeholder);
        if (!stops.isEmpty()) {
            fill.gradient.stops = stops;
        }
        // Neither theme nor sheet gave stops: no gradient, and resolveFill then leaves the fill
        // empty.
        if (fill.gradient.stops.isEmpty()) {
            return std::nullopt;
        }
        const ThemeCellSheet::Cell* angle = cell(u"FillGradientAngle"_qs, Category::Fill);
        const ThemeCellSheet::Cell* direction = cell(u"FillGradientDir"_qs, Category::Fill);
        // An explicit direction of 0 with an explicit angle makes a linear gradient, e.g. pi/2
        // radians gives 90 - 90 = 0 degrees; a positive direction makes a radial one at the
        // centre; otherwise the theme's style and angle stand.
        if (direction && !direction->isThemed() && direction->value.toInt() == 0 && angle &&
            !angle->isThemed()) {
            // The cell holds radians, turning as the theme's angle does.
            fill.gradient.style = ShapeGradient::Style::Linear;
            fill.gradient.angleDegrees =
                90.0 - decimal(u"FillGradientAngle"_qs, Category::Fill, 0.0) * 180.0 / M_PI;
        } else if (direction && !direction->isThemed() && direction->value.toInt() > 0) {
            fill.gradient.style = ShapeGradient::Style::Radial;
            fill.gradient.centre = {0.5, 0.5};
        }
        // The start and end colours are taken after the stops are sorted, so they belong to the
        // lowest and highest positions.
        fill.gradient.startColor = fill.gradient.stops.first().second;
        fill.gradient.endColor = fill.gradient.stops.last().second;
        fill.color = fill.gradient.startColor;
        return fill;
    }

    int variationIndex(const QString& name, Category category) const {
        // A missing cell, or one at kInheritIndex or above, is answered by the page's cell of the
        // same name; e.g. no shape cell and a page cell of "2" gives 2. An unparsable page cell
        // gives 0.
        int index = number(name, category, kInheritIndex);
        if (index >= kInheritIndex && m_page) {
            bool ok = false;
            const int page = m_page->cells.value(name).value.toInt(&ok);
            index = ok ? page : 0;
        }
        // A page value that is itself kInheritIndex or above also becomes 0.
        return index >= kInheritIndex ? 0 : index;
    }

    QColor schemeColour(const QString& name) const { return m_theme.schemeColours.value(name); }

    // A quick style colour index: the scheme's dark, light and accent colours, or a variation's
    // (from 100, and again from 200).
    QColor quickColour(int index, Category category) const {
        // Indices 100 to 106 and 200 to 206 pick slot index % 100 of the chosen variation's
        // colours, the variation clamped to the last one; e.g. 203 picks slot 3.
        if ((index / 100 == 1 || index / 100 == 2) && index % 100 <= 6 &&
            !m_theme.variationColours.isEmpty()) {
            const int variation = std::min(variationIndex(u"VariationColorIndex"_qs, category),
                                           static_cast<int>(m_theme.variationColours.size()) - 1);
            const QColor colour = m_theme.variationColours[variation][static_cast<std::size_t>(index % 100)];
            if (colour.isValid()) {
                return colour;
            }
        }
        static const QStringList kIndexed = {u"dk1"_qs,     u"lt1"_qs,     u"accent1"_qs, u"accent2"_qs,
                                             u"accent3"_qs, u"accent4"_qs, u"accent5"_qs, u"accent6"_qs};
        // 0 is dk1, 1 is lt1, and 2 to 7 are accent1 to accent6; any other index, such as 102
        // whose variation colour is invalid, falls to accent1.
        const QString name = index >= 0 && index < kIndexed.size() ? kIndexed[index] : u"accent1"_qs;
        return schemeColour(name);
    }

    // A quick style matrix index as a 1-based entry of a style list: directly, or through the
    // page's variation style (100 onwards); 0 for none.
    int entryOf(int matrix, int DrawingTheme::VariationStyle::*part, Category category) const {
        if (matrix >= 100) {
            if (m_theme.variationStyles.isEmpty()) {
                return 0;
            }
            const int variation = std::min(variationIndex(u"VariationStyleIndex"_qs, category),
                                           static_cast<int>(m_theme.variationStyles.size()) - 1);
            const std::size_t which = static_cast<std::size_t>(std::min(matrix % 100, 3));
            return m_theme.variationStyles[variation][which].*part;
        }
        return matrix;
    }

    // The lambda captures this, so it is only good while the resolver lives; it is used only
    // within the calls that make it.
    std::function<QColor(const QString&)> lookUp() const {
        return [this](const QString& name) { return schemeColour(name); };
    }

    // Scheme colour references resolve through the theme's scheme, and the placeholder stands in
    // where the theme leaves the colour to the shape.
    ShapeFill fillOf(const DrawingTheme::Fill& fill, const QColor& placeholder) const {
        ShapeFill out;
        if (fill.kind == DrawingTheme::Fill::Kind::Solid) {
            out.kind = ShapeFill::Kind::Solid;
            out.color = fill.colour.resolved(lookUp(), placeholder);
            if (!out.color.isValid()) {
                // A solid colour that cannot be resolved draws nothing rather than an invalid
                // colour.
                out.kind = ShapeFill::Kind::None;
            }
        } else if (fill.kind == DrawingTheme::Fill::Kind::Gradient) {
            out.kind = ShapeFill::Kind::Gradient;
            ShapeGradient& gradient = out.gradient;
            for (const DrawingTheme::GradientStop& stop : fill.stops) {
                const QColor colour = stop.colour.resolved(lookUp(), placeholder);
                // Stops whose colours cannot be resolved keep their position and take the
                // placeholder colour.
                gradient.stops.append({stop.position, colour.isValid() ? colour : placeholder});
            }
            gradient.startColor = gradient.stops.first().second;
            gradient.endColor = gradient.stops.last().second;
            out.color = gradient.startColor;
            if (fill.path) {
                // A path gradient keeps the theme's centre and is rectangular or radial as the
                // theme says.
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
        const bool colourThemed = isThemed(u"FillForegnd"_qs, Category::Fill);
        const bool patternThemed = isThemed(u"FillPattern"_qs, Category::Fill);
        const ThemeCellSheet::Cell* gradientCell = cell(u"FillGradientEnabled"_qs, Category::Fill);
        const bool gradientThemed = gradientCell && gradientCell->isThemed();
        // Only themed cells are resolved here; a shape whose fill cells are all explicit keeps
        // libvisio's fill.
        if (!colourThemed && !patternThemed && !gradientThemed) {
            return;
        }
        const QColor placeholder =
            quickColour(number(u"QuickStyleFillColor"_qs, Category::Fill, 100), Category::Fill);
        const int entry = entryOf(number(u"QuickStyleFillMatrix"_qs, Category::Fill, 0),
                                  &DrawingTheme::VariationStyle::fill, Category::Fill);
        ShapeFill solid;
        solid.kind = ShapeFill::Kind::Solid;
        solid.color = placeholder;
        // An entry outside the theme's fill list still gives a themed colour cell the placeholder
        // as a flat fill.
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
        // Each kind of theme fill is applied only when the cell it replaces is the themed one: its
        // colour for a solid fill, its pattern for no fill.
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
        const bool colourThemed = isThemed(u"LineColor"_qs, Category::Line);
        const bool widthThemed = isThemed(u"LineWeight"_qs, Category::Line);
        const bool patternThemed = isThemed(u"LinePattern"_qs, Category::Line);
        // As for fills, only themed line cells are resolved; colour, width and pattern each apply
        // independently.
        if (!colourThemed && !widthThemed && !patternThemed) {
            return;
        }
        const int entry = entryOf(number(u"QuickStyleLineMatrix"_qs, Category::Line, 0),
                                  &DrawingTheme::VariationStyle::line, Category::Line);
        const QColor placeholder =
            quickColour(number(u"QuickStyleLineColor"_qs, Category::Line, 100), Category::Line);
        // An entry outside the theme's line list gives only a themed colour, the placeholder.
        if (entry < 1 || entry > m_theme.lines.size()) {
            if (colourThemed && placeholder.isValid()) {
                themed.strokeColour = placeholder;
            }
            return;
        }
        const DrawingTheme::Line& line = m_theme.lines[entry - 1];
        // A line style that draws no line hides the stroke only when the pattern itself is themed.
        if (line.fill.kind == DrawingTheme::Fill::Kind::None) {
            themed.strokeHidden = patternThemed;
            return;
        }
        if (colourThemed) {
            const ShapeFill fill = fillOf(line.fill, placeholder);
            if (fill.kind != ShapeFill::Kind::None) {
                themed.strokeColour = fill.color;
            }
        }
        if (widthThemed) {
            themed.strokeWidthInches = line.widthInches;
        }
    }

    void resolveText(ThemedShape& themed) const {
        // Only a themed text colour is resolved; the font matrix and colour cells are read through
        // the text style chain.
        if (!isThemed(u"Character.Color"_qs, Category::Text)) {
            return;
        }
        const QColor placeholder =
            quickColour(number(u"QuickStyleFontColor"_qs, Category::Text, 100), Category::Text);
        const int entry = entryOf(number(u"QuickStyleFontMatrix"_qs, Category::Text, 0),
                                  &DrawingTheme::VariationStyle::font, Category::Text);
        if (entry < 1 || entry > m_theme.fontColours.size()) {
            return;
        }
        QColor colour = m_theme.fontColours[entry - 1].resolved(lookUp(), placeholder);
        // A shape whose variation asks for text that stands out, and which draws no fill of its own, keeps
        // light text off the white page: its text takes the fill's colour instead.
        constexpr int kContrastingText = 2;
        const bool filled = number(u"FillPattern"_qs, Category::Fill, 1) != 0;
        // The variation is tested as a bit, so values 2 and 3 both ask for contrast; e.g.
        // FillPattern 0 and a theme text colour of lightness 0.9 gives the text the fill's quick
        // colour.
        if (colour.isValid() && (number(u"QuickStyleVariation"_qs, Category::Text, 0) & kContrastingText) &&
            !filled && colour.lightnessF() > 0.8) {
            colour = quickColour(number(u"QuickStyleFillColor"_qs, Category::Fill, 100), Category::Fill);
        }
        if (colour.isValid()) {
            themed.textColour = colour;
        }
    }

    void resolveShadow(ThemedShape& themed) const {
        // Both shadow cells are read through the fill style chain; either being themed is enough.
        if (!isThemed(u"ShdwPattern"_qs, Category::Fill) && !isThemed(u"ShapeShdwType"_qs, Category::Fill)) {
            return;
        }
        const int entry = entryOf(number(u"QuickStyleEffectsMatrix"_qs, Category::Fill, 0),
                                  &DrawingTheme::VariationStyle::effect, Category::Fill);
        // An entry that is out of range, or an empty effect, gives no shadow.
        if (entry < 1 || entry > m_theme.effects.size() || !m_theme.effects[entry - 1]) {
            return;
        }
        const DrawingTheme::Shadow& effect = *m_theme.effects[entry - 1];
        const QColor placeholder =
            quickColour(number(u"QuickStyleShadowColor"_qs, Category::Fill, 100), Category::Fill);
        ShapeShadow shadow;
        shadow.visible = true;
        shadow.color = effect.colour.resolved(lookUp(), placeholder);
        shadow.offsetInches = effect.offsetInches;
        // A shadow is set only when its colour resolves.
        if (shadow.color.isValid()) {
            themed.shadow = shadow;
        }
    }

    const DrawingTheme& m_theme;
    const QHash<int, ThemeCellSheet>& m_styles;
    const QHash<int, ShapeSheets>& m_masters;
    // These three pointers are set by setPage and resolve and are read by every helper.
    const ThemeCellSheet* m_page = nullptr;
    const ThemeCellSheet* m_shape = nullptr;
    const ThemeCellSheet* m_masterShape = nullptr;
};

// Every sheet gets a slot in order and drawsGeometry, whether or not anything on it is themed, so
// the two lists stay index-aligned and placeInOrder maps an id to that index.
void resolveAll(ShapeResolver& resolver, const ShapeSheets& sheets, ThemedPages::Page& page) {
    // The sheets are listed as the part holds them, each group before its members.
    for (const ThemeCellSheet& sheet : sheets.sheets) {
        ThemedShape themed = resolver.resolve(sheet);
        if (!themed.isEmpty()) {
            page.shapes.insert(sheet.id, std::move(themed));
        }
        page.placeInOrder.insert(sheet.id, static_cast<int>(page.order.size()));
        page.order.append(sheet.id);
        // Must follow resolve of the same sheet, since drawsGeometry reads the shape that resolve
        // last set.
        page.drawsGeometry.append(resolver.drawsGeometry());
    }
}

// The parts a package lists under `listPart`, by the relationship id each entry names.
QHash<QString, QString> listedParts(const QString& listPart,
                                    const std::function<std::optional<QByteArray>(const QString&)>& part) {
    // E.g. "visio/pages/pages.xml" gives folder "visio/pages/" and relationships part
    // "visio/pages/_rels/pages.xml.rels"; a missing part yields an empty map.
    const QString folder = listPart.section(u'/', 0, -2) + u'/';
    const QString rels = folder + u"_rels/"_qs + listPart.section(u'/', -1) + u".rels"_qs;
    return relationshipsOf(part(rels).value_or(QByteArray()), folder);
}

} // namespace

ThemedPages resolve(const DrawingTheme& theme,
                    const std::function<std::optional<QByteArray>(const QString&)>& part) {
    ThemedPages result;
    QHash<int, ThemeCellSheet> styles;
    const ShapeSheets styleSheets =
        ShapeSheets::read(part(u"visio/document.xml"_qs).value_or(QByteArray()), u"StyleSheet"_qs);
    for (const ThemeCellSheet& style : styleSheets.sheets) {
        // Keyed by id; a later style with a repeated id replaces the earlier one.
        styles.insert(static_cast<int>(style.id), style);
    }
    // Only the masters the pages' shapes are instances of are read: a drawing keeps many it does not use.
    QHash<int, ShapeSheets> masters;
    const QString masterList = u"visio/masters/masters.xml"_qs;
    // Empty until the first shape with a master, so the master list and its relationships are read
    // at most once, and not at all for a drawing whose shapes have no masters.
    std::optional<QHash<int, QString>> masterParts;
    const auto readMastersOf = [&](const ShapeSheets& shapes) {
        for (const ThemeCellSheet& shape : shapes.sheets) {
            // A negative master means none, and a master already loaded is not read again.
            if (shape.master < 0 || masters.contains(shape.master)) {
                continue;
            }
            if (!masterParts) {
                masterParts.emplace();
                const QHash<QString, QString> targets = listedParts(masterList, part);
                for (const ThemeCellSheet& master :
                     ShapeSheets::read(part(masterList).value_or(QByteArray()), u"Master"_qs).sheets) {
                    masterParts->insert(static_cast<int>(master.id),
                                        targets.value(master.cells.value(u"Rel"_qs).value));
                }
            }
            const QString target = masterParts->value(shape.master);
            // An unlisted master is stored as empty so that it is not looked up again;
            // masterShapeOf then finds no master shape for it.
            masters.insert(shape.master, target.isEmpty()
                                             ? ShapeSheets{}
                                             : ShapeSheets::read(part(target).value_or(QByteArray())));
        }
    };
    // The resolver holds a reference to masters, which readMastersOf grows before each page's
    // shapes are resolved.
    ShapeResolver resolver(theme, styles, masters);
    const QString pageList = u"visio/pages/pages.xml"_qs;
    const QHash<QString, QString> pageParts = listedParts(pageList, part);
    const ShapeSheets pageSheets = ShapeSheets::read(part(pageList).value_or(QByteArray()), u"Page"_qs);
    for (const ThemeCellSheet& page : pageSheets.sheets) {
        ThemedPages::Page themedPage;
        themedPage.name = page.cells.value(u"Name"_qs).value;
        const QString target = pageParts.value(page.cells.value(u"Rel"_qs).value);
        // A page with no part is still appended, with no shapes, so the pages keep the list's
        // order and count.
        if (!target.isEmpty()) {
            const ShapeSheets shapes = ShapeSheets::read(part(target).value_or(QByteArray()));
            readMastersOf(shapes);
            // Set before resolveAll so that variation indices left to the page read this page's
            // cells.
            resolver.setPage(page);
            resolveAll(resolver, shapes, themedPage);
        }
        result.pages.append(std::move(themedPage));
    }
    return result;
}

ThemedPages read(librevenge::RVNGInputStream& package, ReadBudget& budget) {
    // A stream that is not structured, or has no theme part, gives no pages.
    if (!package.isStructured() || !package.existsSubStream("visio/theme/theme1.xml")) {
        return {};
    }
    // Parts the package lacks are nullopt; the others are read through the budget.
    const auto part = [&](const QString& name) -> std::optional<QByteArray> {
        const QByteArray utf8 = name.toUtf8();
        if (!package.existsSubStream(utf8.constData())) {
            return std::nullopt;
        }
        return budget.partOf(package, utf8.constData());
    };
    const std::optional<QByteArray> themeXml = part(u"visio/theme/theme1.xml"_qs);
    const std::optional<DrawingTheme> theme = themeXml ? DrawingTheme::read(*themeXml) : std::nullopt;
    // A theme that cannot be read also gives no pages.
    ThemedPages pages = theme ? resolve(*theme, part) : ThemedPages{};
    package.seek(0, librevenge::RVNG_SEEK_SET);
    return pages;
}

} // namespace QuickStyleResolver

} // namespace DrawingViewer
