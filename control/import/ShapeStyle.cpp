/*
 * Turns a librevenge graphic style into the pen, fill, shadow and arrowhead values of a shape.
 * Properties are read through PropertyReader's accessors, with a fallback for each one that is
 * absent. The four public functions read independently of one another. The helpers apply an
 * optional opacity and convert dash lengths into stroke widths. Values that would make drawing
 * misbehave, such as negative widths, zero gaps and out-of-range fractions, are clamped.
 */
#include "control/import/ShapeStyle.h"

#include "control/import/PropertyReader.h"
#include "control/import/SvgPathData.h"

#include <QStringList>

namespace DrawingViewer {

namespace ShapeStyle {

using namespace PropertyReader;

namespace {

QColor withOpacity(QColor color, const librevenge::RVNGPropertyList& style, const char* opacityName) {
    // The opacity is applied only when present, clamped to [0, 1]: 1.4 gives full opacity. When it
    // is absent, the colour keeps the alpha `colorOf` gave it.
    if (has(style, opacityName)) {
        color.setAlphaF(static_cast<float>(std::clamp(numberOf(style, opacityName, 1.0), 0.0, 1.0)));
    }
    return color;
}

// libvisio gives dash lengths as percentages of the stroke width, or as lengths.
double dashLength(const librevenge::RVNGPropertyList& style, const char* name, double strokeWidth,
                  double fallback) {
    if (!has(style, name)) {
        return fallback;
    }
    // A percentage is returned as `numberOf` reads it.
    if (isPercent(style, name)) {
        return numberOf(style, name);
    }
    const double inches = inchesOf(style, name);
    // A length is divided by the stroke width, so the result counts stroke widths: 0.05 in on a
    // 0.01 in stroke gives 5. With no width, the inches are scaled at 96 per inch instead.
    return strokeWidth > 0.0 ? inches / strokeWidth : inches * 96.0;
}

QVector<double> dashPattern(const librevenge::RVNGPropertyList& style, double width) {
    QVector<double> pattern;
    // The gap is at least 0.1 and defaults to 1 when absent.
    const double gap = std::max(0.1, dashLength(style, "draw:distance", width, 1.0));
    for (const auto& [count, length] :
         {std::pair{"draw:dots1", "draw:dots1-length"}, std::pair{"draw:dots2", "draw:dots2-length"}}) {
        // The dots1 repeats come first, then the dots2 repeats, each clamped to 0 through 16, and
        // each adds a dash and a gap. With dots1 = 2 of length 3, dots2 = 1 of length 1, and
        // distance 2, the pattern is {3, 2, 3, 2, 1, 2}. When both counts are 0, the pattern is
        // empty.
        const int repeats = std::clamp(static_cast<int>(numberOf(style, count, 0.0)), 0, 16);
        const double dash = std::max(0.1, dashLength(style, length, width, 1.0));
        for (int i = 0; i < repeats; ++i) {
            pattern << dash << gap;
        }
    }
    return pattern;
}

} // namespace

ShapeStroke strokeOf(const librevenge::RVNGPropertyList& style) {
    ShapeStroke stroke;
    // An absent stroke kind counts as solid; only "none" hides the stroke.
    const QString kind = stringOf(style, "draw:stroke", QStringLiteral("solid"));
    stroke.visible = kind != u"none";
    stroke.color = withOpacity(colorOf(style, "svg:stroke-color", Qt::black), style, "svg:stroke-opacity");
    // A negative width is taken as 0.
    stroke.widthInches = std::max(0.0, inchesOf(style, "svg:stroke-width", 0.0));
    // Only the "dash" kind gets a pattern; every other kind leaves it empty.
    if (kind == u"dash") {
        stroke.dashPattern = dashPattern(style, stroke.widthInches);
    }
    const QString cap = stringOf(style, "svg:stroke-linecap");
    // An absent or unknown cap gives a flat cap, and an absent or unknown join gives a miter join.
    stroke.cap = cap == u"round" ? Qt::RoundCap : cap == u"square" ? Qt::SquareCap : Qt::FlatCap;
    const QString join = stringOf(style, "svg:stroke-linejoin");
    stroke.join = join == u"round" ? Qt::RoundJoin : join == u"bevel" ? Qt::BevelJoin : Qt::MiterJoin;
    return stroke;
}

ShapeFill fillOf(const librevenge::RVNGPropertyList& style) {
    ShapeFill fill;
    // An absent fill counts as "none". A kind other than solid, hatch or gradient leaves
    // `fill.kind` as ShapeFill sets it.
    const QString kind = stringOf(style, "draw:fill", QStringLiteral("none"));
    // Only "nonzero" gives winding fill; anything else, including absence, gives odd-even.
    fill.rule = stringOf(style, "svg:fill-rule") == u"nonzero" ? Qt::WindingFill : Qt::OddEvenFill;
    fill.color = withOpacity(colorOf(style, "draw:fill-color", Qt::white), style, "draw:opacity");
    if (kind == u"solid") {
        fill.kind = ShapeFill::Kind::Solid;
    } else if (kind == u"hatch") {
        // libvisio gives a fill pattern as a hatch of the foreground colour, on the background colour
        // when the pattern has one.
        fill.kind = ShapeFill::Kind::Hatch;
        ShapeHatch& hatch = fill.hatch;
        const QString sets = stringOf(style, "draw:style", QStringLiteral("single"));
        hatch.style = sets == u"double"   ? ShapeHatch::Style::Double
                      : sets == u"triple" ? ShapeHatch::Style::Triple
                                          : ShapeHatch::Style::Single;
        hatch.color = withOpacity(colorOf(style, "draw:color", Qt::black), style, "draw:opacity");
        // The distance is kept at 0.01 in or more, with 0.1 in when absent, so the hatch lines
        // never coincide.
        hatch.distanceInches = std::max(0.01, inchesOf(style, "draw:distance", 0.1));
        hatch.angleDegrees = numberOf(style, "draw:rotation");
        hatch.onBackground = booleanOf(style, "draw:fill-hatch-solid", false);
    } else if (kind == u"gradient") {
        fill.kind = ShapeFill::Kind::Gradient;
        ShapeGradient& gradient = fill.gradient;
        const QString shape = stringOf(style, "draw:style", QStringLiteral("linear"));
        // "ellipsoid" draws as radial and "square" as rectangular. Any other or absent style is
        // linear.
        gradient.style = shape == u"axial"                               ? ShapeGradient::Style::Axial
                         : shape == u"radial" || shape == u"ellipsoid"   ? ShapeGradient::Style::Radial
                         : shape == u"rectangular" || shape == u"square" ? ShapeGradient::Style::Rectangular
                                                                         : ShapeGradient::Style::Linear;
        gradient.startColor =
            withOpacity(colorOf(style, "draw:start-color", Qt::white), style, "librevenge:start-opacity");
        gradient.endColor =
            withOpacity(colorOf(style, "draw:end-color", Qt::black), style, "librevenge:end-opacity");
        gradient.angleDegrees = numberOf(style, "draw:angle");
        // The border and the centre are fractions, clamped to [0, 1]; the centre defaults to the
        // middle, (0.5, 0.5).
        gradient.border = std::clamp(numberOf(style, "draw:border"), 0.0, 1.0);
        gradient.centre = {std::clamp(numberOf(style, "svg:cx", 0.5), 0.0, 1.0),
                           std::clamp(numberOf(style, "svg:cy", 0.5), 0.0, 1.0)};
    }
    return fill;
}

ShapeShadow shadowOf(const librevenge::RVNGPropertyList& style) {
    ShapeShadow shadow;
    // Only the value "visible" shows the shadow.
    shadow.visible = stringOf(style, "draw:shadow") == u"visible";
    shadow.color = withOpacity(colorOf(style, "draw:shadow-color", Qt::gray), style, "draw:shadow-opacity");
    shadow.offsetInches = {inchesOf(style, "draw:shadow-offset-x"), inchesOf(style, "draw:shadow-offset-y")};
    return shadow;
}

ShapeMarker markerOf(const librevenge::RVNGPropertyList& style, LineEnd end) {
    const bool atStart = end == LineEnd::Start;
    const char* pathName = atStart ? "draw:marker-start-path" : "draw:marker-end-path";
    const char* boxName = atStart ? "draw:marker-start-viewbox" : "draw:marker-end-viewbox";
    const char* widthName = atStart ? "draw:marker-start-width" : "draw:marker-end-width";
    const char* centreName = atStart ? "draw:marker-start-center" : "draw:marker-end-center";
    ShapeMarker marker;
    // Without an outline path, the marker is returned as ShapeMarker makes it, and its width and
    // centring are not read.
    if (!has(style, pathName)) {
        return marker;
    }
    marker.outline = parseSvgPathData(stringOf(style, pathName));
    // The view box is taken only from exactly four space-separated numbers. Any other count leaves
    // it empty, which the check below replaces.
    const QStringList box = stringOf(style, boxName).split(u' ', Qt::SkipEmptyParts);
    if (box.size() == 4) {
        marker.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    }
    // Some drawings pair an outline with another marker's view box; the outline's own extent wins.
    const QRectF bounds = marker.outline.boundingRect();
    // The view box is widened by a tenth of its size on each side. A box of 0 0 20 10 tolerates
    // bounds within (-2, -1) to (22, 11), so an outline spanning 0..21 keeps the box and one
    // spanning 0..30 replaces it.
    const QRectF tolerated =
        marker.viewBox.adjusted(-marker.viewBox.width() * 0.1, -marker.viewBox.height() * 0.1,
                                marker.viewBox.width() * 0.1, marker.viewBox.height() * 0.1);
    if (!marker.viewBox.isValid() || !tolerated.contains(bounds)) {
        marker.viewBox = bounds;
    }
    // The width defaults to 0.1 in and is never negative.
    marker.widthInches = std::max(0.0, inchesOf(style, widthName, 0.1));
    marker.centred = booleanOf(style, centreName, false);
    return marker;
}

} // namespace ShapeStyle

} // namespace DrawingViewer
