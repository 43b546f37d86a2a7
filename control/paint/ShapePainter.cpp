/*
 * Turns one DrawingShape into QPainter calls, in the order that lets later parts cover earlier
 * ones: the shadow, the fill brush, hatch hairlines clipped to the shape, then the outline with
 * its arrowheads. Pen widths and dashes are fitted to the device scale read from the painter's
 * world transform, so sub-pixel lines stay one pixel wide. fillBrush builds solid,
 * hatch-background and gradient brushes over a shape's bounding rectangle, and draws rectangular
 * gradients into a small texture. placedMarker sets an arrowhead at a path end, and the outline is
 * shortened beneath non-centred heads before it is stroked.
 */
#include "control/paint/ShapePainter.h"

#include "control/paint/DevicePaths.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <optional>

namespace DrawingViewer {

namespace ShapePainter {

namespace {

// The square root of the determinant is the geometric mean of the two axis scales, and rotation
// leaves it unchanged: scales of 2 and 8 give 4, and 96 on both axes gives 96.
double deviceScale(const QPainter& painter) {
    const QTransform& t = painter.worldTransform();
    return std::sqrt(std::abs(t.determinant()));
}

// Holds `from` up to `border`, then blends to `to`. Capping at 0.999 keeps the held stop before
// the stop at 1.0. For example, border 0.3 gives 0→from, 0.3→from, 1→to, and a border of 0 or less
// gives just two stops.
QGradientStops borderedStops(const QColor& from, const QColor& to, double border) {
    QGradientStops stops;
    stops << QGradientStop(0.0, from);
    if (border > 0.0) {
        stops << QGradientStop(std::min(border, 0.999), from);
    }
    stops << QGradientStop(1.0, to);
    return stops;
}

// The line's end and the direction it arrives in; a point repeated at the end does not count.
struct LineEnd {
    QPointF point;
    QPointF direction;
};

// Walks inward from the chosen end until a point lies more than 1e-9 away, so the direction points
// outward along the line. Where the end closes a curve, the element next to it is a control point,
// so the direction follows the curve's tangent. A path of fewer than two elements, or one whose
// points all coincide, gives no end and no arrowhead.
std::optional<LineEnd> endOf(const QPainterPath& path, bool atStart) {
    const int count = path.elementCount();
    if (count < 2) {
        return std::nullopt;
    }
    const QPointF end = atStart ? QPointF(path.elementAt(0)) : QPointF(path.elementAt(count - 1));
    for (int step = 1; step < count; ++step) {
        const QPointF other =
            atStart ? QPointF(path.elementAt(step)) : QPointF(path.elementAt(count - 1 - step));
        const QPointF direction = end - other;
        if (std::hypot(direction.x(), direction.y()) > 1e-9) {
            return LineEnd{end, direction};
        }
    }
    return std::nullopt;
}

QPen outlinePen(const QPainter& painter, const ShapeStroke& stroke, const QColor& color) {
    const double scale = deviceScale(painter);
    const double deviceWidth = stroke.widthInches * scale;
    QPen pen(color);
    pen.setCapStyle(stroke.cap);
    pen.setJoinStyle(stroke.join);
    // A cosmetic pen measures dashes in device pixels and a normal pen in page widths, so `unit`
    // is what one pen-width dash unit spans on the page.
    double unit = stroke.widthInches; // a dash length is a multiple of this
    if (deviceWidth < 1.0) {
        // Thinner than a pixel: a one-pixel line, as a hairline on paper still shows.
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
        // One device pixel in page inches: at 50 pixels an inch, 0.02.
        unit = scale > 0.0 ? 1.0 / scale : 1.0;
    } else {
        pen.setWidthF(stroke.widthInches);
    }
    // Dashes are measured in the stroke's own width; a pattern of a line far thinner than a pixel
    // repeats within a pixel and merges into a solid line.
    double period = 0.0;
    for (const double length : stroke.dashPattern) {
        period += length;
    }
    // At a width of 0.2 pixels, a pattern whose lengths add up to 4 widths spans 0.8 pixels, so it
    // is drawn solid. A zero width never counts as merging, and its dashes are taken in pixels.
    const bool merges = deviceWidth < 1.0 && stroke.widthInches > 0.0 && period * deviceWidth < 1.0;
    if (!stroke.dashPattern.isEmpty() && !merges) {
        QList<qreal> pattern;
        // Keeps each dash at its page length on a cosmetic pen. A 0.01-inch width at 50 pixels an
        // inch gives 0.01 / 0.02 = 0.5, so a dash of 4 widths becomes 2 pixels. A normal pen gets
        // a factor of 1.
        const double toPenUnits = stroke.widthInches > 0.0 ? stroke.widthInches / unit : 1.0;
        for (const double length : stroke.dashPattern) {
            // No entry falls below 0.05 pen units, so a zero length still leaves a short dash or
            // gap.
            pattern << std::max(0.05, length * toPenUnits);
        }
        pen.setDashPattern(pattern);
    }
    return pen;
}

// A line ends where its arrowhead begins, so a wide line does not show past the head's tip.
QPainterPath shortenedForMarkers(const DrawingShape& shape) {
    QPainterPath path = shape.path;
    const int count = path.elementCount();
    for (const bool atStart : {true, false}) {
        const ShapeMarker& marker = atStart ? shape.look->startMarker : shape.look->endMarker;
        if (!marker.isPresent() || marker.centred || count < 2) {
            continue;
        }
        const QRectF box = marker.viewBox;
        if (box.width() <= 0.0) {
            continue;
        }
        // The head's length uses the same scale as placedMarker, box width to widthInches. A
        // 0.2-inch head on a 10×15 viewBox is 0.3 inches long.
        const double length = box.height() * marker.widthInches / box.width();
        const int endIndex = atStart ? 0 : count - 1;
        const QPointF end = path.elementAt(endIndex);
        const QPointF neighbour = path.elementAt(atStart ? 1 : count - 2);
        const QPointF along = end - neighbour;
        const double segment = std::hypot(along.x(), along.y());
        if (segment <= 1e-9) {
            continue;
        }
        // Only the end point moves, and by at most 90% of its last segment, so the segment never
        // vanishes or turns back. With a 0.3-inch head on a 0.2-inch segment, the end moves 0.18.
        const QPointF moved = end - along * (std::min(length, segment * 0.9) / segment);
        path.setElementPositionAt(endIndex, moved.x(), moved.y());
    }
    return path;
}

void paintMarkers(QPainter& painter, const DrawingShape& shape, const QColor& color, QPointF offset) {
    for (const bool atStart : {true, false}) {
        const ShapeMarker& marker = atStart ? shape.look->startMarker : shape.look->endMarker;
        if (!marker.isPresent()) {
            continue;
        }
        // The tip is placed at the unshortened path's end, so the head covers the gap cut from the
        // outline.
        if (const auto end = endOf(shape.path, atStart)) {
            DevicePaths::fillPath(painter, placedMarker(marker, end->point + offset, end->direction), color);
        }
    }
}

// The colour `stops` give at `at` (0..1), as Qt blends between two stops.
QColor colourAt(const QGradientStops& stops, double at) {
    // Needs at least one stop; every stop list that fillBrush makes has one. Between two stops the
    // colour blends linearly in unpremultiplied RGBA, so 0.25 between black and white gives 25%
    // grey. Two stops at the same position give the later colour.
    if (at <= stops.front().first) {
        return stops.front().second;
    }
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (at <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            const double share = span > 0.0 ? (at - stops[i - 1].first) / span : 1.0;
            const QColor& a = stops[i - 1].second;
            const QColor& b = stops[i].second;
            auto blend = [share](double from, double to) { return from + (to - from) * share; };
            return QColor::fromRgbF(float(blend(a.redF(), b.redF())), float(blend(a.greenF(), b.greenF())),
                                    float(blend(a.blueF(), b.blueF())), float(blend(a.alphaF(), b.alphaF())));
        }
    }
    return stops.back().second;
}

// Qt has no rectangular gradient: its rings are rectangles about the centre, so the colour follows
// the larger of the two distances to the centre, each in shares of the way to that side. Drawn into
// a small texture stretched over the shape; smooth scaling leaves no steps, and each side of the
// texture meets its opposite in the rim colour, so its tiling shows nowhere.
QBrush rectangularGradient(const QGradientStops& stops, QPointF centre, const QRectF& bounds) {
    constexpr int kTexels = 64;
    QImage texture(kTexels, kTexels, QImage::Format_ARGB32_Premultiplied);
    // The shape's gradient centre, given in shares of the bounds, converted to texels; (0.5, 0.5)
    // becomes (32, 32).
    const QPointF focus = centre * double(kTexels);
    for (int y = 0; y < kTexels; ++y) {
        auto* row = reinterpret_cast<QRgb*>(texture.scanLine(y));
        const double dy = y + 0.5 - focus.y();
        const double towardY =
            dy < 0.0 ? -dy / std::max(1e-6, focus.y()) : dy / std::max(1e-6, kTexels - focus.y());
        for (int x = 0; x < kTexels; ++x) {
            const double dx = x + 0.5 - focus.x();
            const double towardX =
                dx < 0.0 ? -dx / std::max(1e-6, focus.x()) : dx / std::max(1e-6, kTexels - focus.x());
            // With the focus at (32, 32), texel (0, 10) is 31.5/32 ≈ 0.98 of the way toward the
            // left and 21.5/32 ≈ 0.67 toward the top, so it takes the colour at 0.98, next to the
            // rim. Colours are premultiplied to suit the texture's format.
            row[x] = qPremultiply(colourAt(stops, std::min(1.0, std::max(towardX, towardY))).rgba());
        }
    }
    QBrush brush(texture);
    QTransform place;
    place.translate(bounds.left(), bounds.top());
    // Texel (0, 0) lands on the bounds' top-left corner, and the 64 texels stretch across the full
    // width and height.
    place.scale(bounds.width() / kTexels, bounds.height() / kTexels);
    brush.setTransform(place);
    return brush;
}

// The hairlines of a hatch across `bounds`, in page inches; each set of lines through the centre.
QPainterPath hatchLines(const ShapeHatch& hatch, const QRectF& bounds) {
    constexpr int kMostLinesASet = 2000;
    const double reach = std::hypot(bounds.width(), bounds.height()) / 2.0;
    // Flooring the spacing caps each set at 2·count+1 ≤ 2001 lines. A zero spacing on 3×4 bounds
    // (reach 2.5) becomes 0.0025, and a spacing of 0.1 gives count 25, or 51 lines.
    const double distance = std::max(hatch.distanceInches, 2.0 * reach / kMostLinesASet);
    const int count = static_cast<int>(std::ceil(reach / distance));
    QVector<double> angles{hatch.angleDegrees};
    if (hatch.style != ShapeHatch::Style::Single) {
        angles << hatch.angleDegrees + 90.0;
    }
    if (hatch.style == ShapeHatch::Style::Triple) {
        angles << hatch.angleDegrees + 45.0;
    }
    QPainterPath lines;
    const QPointF centre = bounds.center();
    for (const double degrees : angles) {
        const double radians = degrees * std::numbers::pi / 180.0;
        // Angles turn counter-clockwise as seen on the page; `across` is the unit normal that the
        // lines are stepped along.
        const QPointF along(std::cos(radians), -std::sin(radians)); // page y runs down
        const QPointF across(-along.y(), along.x());
        for (int i = -count; i <= count; ++i) {
            const QPointF middle = centre + across * (i * distance);
            lines.moveTo(middle - along * reach);
            lines.lineTo(middle + along * reach);
        }
    }
    return lines;
}

} // namespace

QBrush fillBrush(const ShapeFill& fill, const QRectF& bounds) {
    if (fill.kind == ShapeFill::Kind::Solid) {
        return QBrush(fill.color);
    }
    if (fill.kind == ShapeFill::Kind::Hatch) {
        // Only the background comes from the brush; paint draws the hatch lines itself.
        return fill.hatch.onBackground ? QBrush(fill.color) : QBrush(Qt::NoBrush);
    }
    if (fill.kind != ShapeFill::Kind::Gradient) {
        return Qt::NoBrush;
    }
    const ShapeGradient& g = fill.gradient;
    const QPointF centre = bounds.center();
    if (g.style == ShapeGradient::Style::Linear || g.style == ShapeGradient::Style::Axial) {
        const double angle = g.angleDegrees * std::numbers::pi / 180.0;
        // A reach of half the bounds' extent along the direction makes the gradient run edge to
        // edge. At 90° on 4×2 bounds, the direction is (1, 0) and the reach is 2, from the left
        // edge to the right.
        const QPointF direction(std::sin(angle), std::cos(angle)); // 0 degrees runs from the top down
        const double reach =
            std::abs(bounds.width() / 2.0 * direction.x()) + std::abs(bounds.height() / 2.0 * direction.y());
        QLinearGradient linear(centre - direction * reach, centre + direction * reach);
        if (!g.stops.isEmpty()) {
            linear.setStops(QGradientStops(g.stops.cbegin(), g.stops.cend()));
        } else if (g.style == ShapeGradient::Style::Linear) {
            linear.setStops(borderedStops(g.startColor, g.endColor, g.border));
        } else {
            // The axial form has the start colour at both ends and the end colour in the middle.
            // The 0.49 cap keeps the held stops before 0.5. A border of 0.4 holds the start colour
            // up to 0.2 and from 0.8.
            const double edge = std::min(g.border / 2.0, 0.49);
            linear.setStops({{0.0, g.startColor},
                             {edge, g.startColor},
                             {0.5, g.endColor},
                             {1.0 - edge, g.startColor},
                             {1.0, g.startColor}});
        }
        return QBrush(linear);
    }
    // Radial and rectangular: the end colour at the centre, the start colour at the rim.
    const QGradientStops stops = !g.stops.isEmpty() ? QGradientStops(g.stops.cbegin(), g.stops.cend())
                                 : g.border > 0.0
                                     ? QGradientStops{{0.0, g.endColor},
                                                      {std::max(0.001, 1.0 - g.border), g.startColor},
                                                      {1.0, g.startColor}}
                                     : borderedStops(g.endColor, g.startColor, 0.0);
    if (g.style == ShapeGradient::Style::Rectangular) {
        return rectangularGradient(stops, g.centre, bounds);
    }
    const QPointF focus(bounds.left() + g.centre.x() * bounds.width(),
                        bounds.top() + g.centre.y() * bounds.height());
    // Half the diagonal reaches every corner from the middle; an off-centre focus leaves the far
    // corners past the radius. The floor keeps empty bounds from giving a zero radius.
    const double radius = std::max(1e-6, std::hypot(bounds.width(), bounds.height()) / 2.0);
    QRadialGradient radial(focus, radius);
    radial.setStops(stops);
    return QBrush(radial);
}

QPainterPath placedMarker(const ShapeMarker& marker, QPointF tip, QPointF direction) {
    const QRectF box = marker.viewBox.isValid() ? marker.viewBox : marker.outline.boundingRect();
    if (box.width() <= 0.0) {
        return {};
    }
    const double scale = marker.widthInches / box.width();
    const QPointF anchor = marker.centred ? box.center() : QPointF(box.center().x(), box.top());
    // The outline's downward axis points back along the line.
    const double turn = std::atan2(-direction.y(), -direction.x()) - std::numbers::pi / 2.0;
    QTransform place;
    place.translate(tip.x(), tip.y());
    place.rotateRadians(turn);
    place.scale(scale, scale);
    // Read from the last step back: the anchor moves to the origin, the box is scaled to
    // widthInches wide, turned, then moved to the tip. A non-centred head has its tip at the
    // middle of the box's top edge.
    place.translate(-anchor.x(), -anchor.y());
    return place.map(marker.outline);
}

void paint(QPainter& painter, const DrawingShape& shape) {
    // Requires the shape to have a look; it is dereferenced unchecked.
    const ShapeLook& look = *shape.look;
    const bool filled = look.fill.kind != ShapeFill::Kind::None;
    if (look.shadow.visible) {
        // A filled shape casts a solid shadow whatever its fill. An unfilled shape with an outline
        // casts the outline's stroke in the shadow colour, unshortened and without heads.
        const QPainterPath shadow = shape.path.translated(look.shadow.offsetInches);
        if (filled) {
            DevicePaths::fillPath(painter, shadow, look.shadow.color);
        } else if (look.stroke.visible) {
            DevicePaths::strokePath(painter, shadow, outlinePen(painter, look.stroke, look.shadow.color));
        }
    }
    if (filled) {
        DevicePaths::fillPath(painter, shape.path, fillBrush(look.fill, shape.path.boundingRect()));
    }
    if (look.fill.kind == ShapeFill::Kind::Hatch) {
        // Save and restore keep the clip and pen from reaching later items. IntersectClip also
        // keeps any clip the caller set.
        painter.save();
        painter.setClipPath(shape.path, Qt::IntersectClip);
        // A cosmetic zero-width pen draws one device pixel wide at any zoom.
        QPen hairline(look.fill.hatch.color, 0.0);
        hairline.setCosmetic(true);
        painter.setPen(hairline);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hatchLines(look.fill.hatch, shape.path.boundingRect()));
        painter.restore();
    }
    if (look.stroke.visible) {
        const bool marked = look.startMarker.isPresent() || look.endMarker.isPresent();
        const QPainterPath outline = marked ? shortenedForMarkers(shape) : shape.path;
        DevicePaths::strokePath(painter, outline, outlinePen(painter, look.stroke, look.stroke.color));
        // Arrowheads are drawn only with a visible outline, in the outline's colour.
        paintMarkers(painter, shape, look.stroke.color, {});
    }
}

} // namespace ShapePainter

} // namespace DrawingViewer
