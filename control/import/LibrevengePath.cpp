/*
 * Turns librevenge geometry property lists into QPainterPaths in inches, reading every coordinate
 * through PropertyReader's unit-aware inchesOf. fromPathActions walks the svg:d actions in order,
 * tracking the current point and the last control point so that smooth curves can mirror it.
 * fromPoints, rectangle and ellipse build their simpler shapes directly. A missing coordinate
 * falls back to the current point or to zero instead of failing.
 */
#include "control/import/LibrevengePath.h"

#include "control/import/EllipticArc.h"
#include "control/import/PropertyReader.h"

#include <QTransform>
#include <string_view>

namespace DrawingViewer {

namespace LibrevengePath {

using PropertyReader::has;
using PropertyReader::inchesOf;

namespace {
// A coordinate that is missing or not finite takes the matching coordinate of fallback, so a step
// that names only svg:x keeps the current y.
QPointF pointOf(const librevenge::RVNGPropertyList& list, const char* x, const char* y, QPointF fallback) {
    return {inchesOf(list, x, fallback.x()), inchesOf(list, y, fallback.y())};
}
} // namespace

QPainterPath fromPathActions(const librevenge::RVNGPropertyListVector& actions) {
    QPainterPath path;
    QPointF current;
    QPointF lastControl;
    // Decides whether S or T may mirror lastControl; the initial 0 means the first curve never
    // mirrors.
    char lastAction = 0;
    for (unsigned long i = 0; i < actions.count(); ++i) {
        const librevenge::RVNGPropertyList& step = actions[i];
        const QString name = PropertyReader::stringOf(step, "librevenge:path-action");
        if (name.isEmpty()) {
            continue;
        }
        // Only the first letter counts, upper-cased, so a lowercase action is handled like the
        // upper-case one and its coordinates are read the same way.
        const char action = static_cast<char>(name.at(0).toUpper().toLatin1());
        const QPointF to = pointOf(step, "svg:x", "svg:y", current);
        if (path.elementCount() == 0 && std::string_view("LHVCSQTA").find(action) != std::string_view::npos) {
            // Some drawings open a path with a drawing step; it starts where that step ends, not at
            // the page's corner.
            path.moveTo(to);
            current = to;
            lastAction = 'M';
            continue;
        }
        switch (action) {
        case 'M':
            path.moveTo(to);
            break;
        case 'L':
            path.lineTo(to);
            break;
        case 'H':
            // H reads only svg:x and V only svg:y; the other axis stays at the current point.
            path.lineTo(inchesOf(step, "svg:x", current.x()), current.y());
            break;
        case 'V':
            path.lineTo(current.x(), inchesOf(step, "svg:y", current.y()));
            break;
        case 'C':
        case 'S': {
            // The first control point of a smooth curve is the previous second control point
            // mirrored through the current point: current (2,2) and lastControl (1,3) give (3,1).
            // After any step that is not a cubic, it is the current point itself.
            const QPointF reflected =
                (lastAction == 'C' || lastAction == 'S') ? 2 * current - lastControl : current;
            const QPointF c1 = action == 'C' ? pointOf(step, "svg:x1", "svg:y1", current) : reflected;
            // A step with only svg:x1/svg:y1 uses that point as its second control point; with
            // neither, the second control point is the end point.
            const QPointF c2 = has(step, "svg:x2") ? pointOf(step, "svg:x2", "svg:y2", to)
                                                   : pointOf(step, "svg:x1", "svg:y1", to);
            path.cubicTo(c1, c2, to);
            lastControl = c2;
            break;
        }
        case 'Q':
        case 'T': {
            // lastControl is shared with the cubic case, but the lastAction check keeps a cubic's
            // control point from being mirrored by T.
            const QPointF reflected =
                (lastAction == 'Q' || lastAction == 'T') ? 2 * current - lastControl : current;
            const QPointF c = action == 'Q' ? pointOf(step, "svg:x1", "svg:y1", current) : reflected;
            path.quadTo(c, to);
            lastControl = c;
            break;
        }
        case 'A':
            appendEllipticArc(path, to, inchesOf(step, "svg:rx"), inchesOf(step, "svg:ry"),
                              PropertyReader::numberOf(step, "librevenge:rotate"),
                              // Absent flags are set, as librevenge's own generators read them.
                              PropertyReader::numberOf(step, "librevenge:large-arc", 1.0) != 0.0,
                              PropertyReader::numberOf(step, "librevenge:sweep", 1.0) != 0.0);
            break;
        case 'Z':
            path.closeSubpath();
            break;
        default:
            // An unknown action skips the bookkeeping below, so current and lastAction keep their
            // values from the last known step.
            continue;
        }
        // After Z, Qt's currentPosition is the closed subpath's start, so the next step continues
        // from there.
        current = path.elementCount() > 0 ? path.currentPosition() : to;
        lastAction = action;
    }
    return path;
}

QPainterPath fromPoints(const librevenge::RVNGPropertyListVector& points, bool closed) {
    QPainterPath path;
    for (unsigned long i = 0; i < points.count(); ++i) {
        const QPointF p = pointOf(points[i], "svg:x", "svg:y", {});
        // The first point opens the path; an empty vector gives an empty path, and a single point
        // gives a bare moveTo.
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    // Closing needs at least two points.
    if (closed && points.count() > 1) {
        path.closeSubpath();
    }
    return path;
}

QPainterPath rectangle(const librevenge::RVNGPropertyList& list) {
    QPainterPath path;
    const QRectF rect(inchesOf(list, "svg:x"), inchesOf(list, "svg:y"), inchesOf(list, "svg:width"),
                      inchesOf(list, "svg:height"));
    const double rx = inchesOf(list, "svg:rx");
    // A missing svg:ry copies svg:rx, so a single radius gives circular corners; both zero or
    // absent give square corners.
    const double ry = inchesOf(list, "svg:ry", rx);
    if (rx > 0.0 || ry > 0.0) {
        path.addRoundedRect(rect, rx, ry);
    } else {
        path.addRect(rect);
    }
    return path;
}

QPainterPath ellipse(const librevenge::RVNGPropertyList& list) {
    QPainterPath path;
    const QPointF centre = pointOf(list, "svg:cx", "svg:cy", {});
    const double rx = inchesOf(list, "svg:rx");
    // As with rectangle, a missing svg:ry makes a circle of radius svg:rx.
    const double ry = inchesOf(list, "svg:ry", rx);
    path.addEllipse(centre, rx, ry);
    const double rotation = PropertyReader::numberOf(list, "librevenge:rotate");
    if (rotation != 0.0) {
        // Maps each point p to centre + R(p − centre), with R a turn of −rotation degrees, so the
        // ellipse turns about its own centre and not the page origin.
        const QTransform turn = QTransform::fromTranslate(centre.x(), centre.y())
                                    .rotate(-rotation)
                                    .translate(-centre.x(), -centre.y());
        path = turn.map(path);
    }
    return path;
}

} // namespace LibrevengePath

} // namespace DrawingViewer
