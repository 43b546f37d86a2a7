/*
 * Appends an elliptical arc from the path's current position to `to`, given as radii, rotation and
 * the large-arc and sweep flags. The end points are turned into a centre, a start angle and a
 * signed sweep. The sweep is then split into at most quarter turns, each drawn as one cubic
 * Bézier. Equal ends append nothing. A zero or non-finite radius, or any derived value that is not
 * finite, gives a straight line instead.
 */
#include "control/import/EllipticArc.h"

#include <cmath>
#include <numbers>

namespace DrawingViewer {

namespace {
// The signed angle from u to v in (-π, π], taken as atan2 of their cross and dot products.
double angleBetween(double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}
} // namespace

// Endpoint to centre parameterisation as the SVG implementation notes give it, then one cubic per
// quarter turn at most.
void appendEllipticArc(QPainterPath& path, QPointF to, double rx, double ry, double rotationDegrees,
                       bool largeArc, bool sweep) {
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (from == to) {
        return;
    }
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    // Half the chord, rotated by -phi into the ellipse's own axes.
    const double dx = (from.x() - to.x()) / 2.0;
    const double dy = (from.y() - to.y()) / 2.0;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;

    // A lambda above 1 means the radii cannot span the ends, so both are scaled until the ellipse
    // just fits. With rx = ry = 1 and ends (0,0) and (4,0), x1 = -2 and lambda = 4, so the radii
    // become 2, the numerator is 0 and the centre is (2,0).
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // The max(0, …) keeps rounding after the scaling from giving a negative root.
    double factor = denominator > 0.0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    // Picks which of the two possible centres is used.
    if (largeArc == sweep) {
        factor = -factor;
    }
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2.0;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2.0;

    const double theta1 = angleBetween(1.0, 0.0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // A true sweep makes delta positive, with angles increasing; a false sweep makes it negative.
    if (!sweep && delta > 0.0) {
        delta -= 2.0 * std::numbers::pi;
    } else if (sweep && delta < 0.0) {
        delta += 2.0 * std::numbers::pi;
    }

    // Radii or ends near a double's limits leave no finite centre or angles; such an arc is drawn as
    // the line to its end, as one with a zero radius is.
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(theta1) || !std::isfinite(delta)) {
        path.lineTo(to);
        return;
    }

    // A delta of 3π/2 gives 3 segments of π/2 each, and there is always at least one.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2.0))));
    const double step = delta / segments;
    // The control points sit along the derivative at 4/3·tan(step/4), about 0.5523 for a quarter
    // turn.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    auto pointAt = [&](double t) {
        const double ex = rx * std::cos(t);
        const double ey = ry * std::sin(t);
        return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
    };
    auto derivativeAt = [&](double t) {
        const double ex = -rx * std::sin(t);
        const double ey = ry * std::cos(t);
        return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        const double next = t + step;
        const QPointF p1 = pointAt(t) + handle * derivativeAt(t);
        const QPointF p2 = pointAt(next) - handle * derivativeAt(next);
        // The last segment ends exactly at `to`, so rounding leaves no gap.
        const QPointF end = i + 1 == segments ? to : pointAt(next);
        path.cubicTo(p1, p2, end);
        t = next;
    }
}

} // namespace DrawingViewer
