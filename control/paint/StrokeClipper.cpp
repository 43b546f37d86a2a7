/*
 * Cuts a path that is to be stroked down to a rectangle, keeping its fill rule. A subpath lying
 * wholly inside the rectangle, or holding any curve, is copied element for element. A straight
 * subpath reaching outside is cut segment by segment, and kept pieces that meet are joined into
 * one run so their joins stay joins.
 */
#include "control/paint/StrokeClipper.h"

#include <optional>
#include <utility>
#include <vector>

namespace DrawingViewer {

namespace StrokeClipper {

namespace {

// Liang and Barsky's parametric clip of the segment from `a` to `b`.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b, const QRectF& rect) {
    const QPointF d = b - a;
    double t0 = 0.0;
    double t1 = 1.0;
    // One entry per edge (left, right, top and bottom): p is the direction's signed speed toward
    // that edge and q is the room left before crossing it. Cutting (−1, 0.5)–(1, 0.5) to the unit
    // square gives t0 = 0.5 from the left edge and t1 = 1, which keeps (0, 0.5)–(1, 0.5).
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                         rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            // Running parallel to an edge, on its outer side.
            if (q[i] < 0.0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return std::nullopt;
        }
    }
    return std::pair{a + d * t0, a + d * t1};
}

struct Subpath {
    int first = 0; // element indices, `last` included
    int last = 0;
    bool straight = true;
};

std::vector<Subpath> subpathsOf(const QPainterPath& path) {
    std::vector<Subpath> subpaths;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        // A path that does not begin with a MoveTo still has its first elements gathered into a
        // subpath.
        if (e.isMoveTo() || subpaths.empty()) {
            subpaths.push_back({i, i, true});
        }
        subpaths.back().last = i;
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
            subpaths.back().straight = false;
        }
    }
    return subpaths;
}

// Element by element: Qt's stroker tells a closed subpath by its end meeting its start, so the copy
// strokes exactly as the original.
void appendWhole(QPainterPath& out, const QPainterPath& path, const Subpath& s) {
    for (int i = s.first; i <= s.last; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        // A curve's two data elements follow it; the bound keeps a cut-short curve from reading
        // past the subpath.
        if (e.isCurveTo() && i + 2 <= s.last) {
            out.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        } else if (i == s.first) {
            out.moveTo(e);
        } else {
            out.lineTo(e);
        }
    }
}

void appendClipped(QPainterPath& out, std::vector<QPointF> points, bool closed, const QRectF& rect) {
    if (closed) {
        // Start at a corner outside, so that the join at the start is not turned into two caps.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (!rect.contains(points[i])) {
                std::vector<QPointF> turned(points.begin() + static_cast<long>(i), points.end() - 1);
                turned.insert(turned.end(), points.begin(), points.begin() + static_cast<long>(i) + 1);
                points = std::move(turned);
                break;
            }
        }
    }
    std::optional<QPointF> penAt; // where the open run ends
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto kept = clipSegment(points[i], points[i + 1], rect);
        if (!kept) {
            penAt.reset();
            continue;
        }
        if (!penAt || *penAt != kept->first) {
            out.moveTo(kept->first);
        }
        out.lineTo(kept->second);
        // Kept only when the segment reached its own end uncut, so the next segment goes on with
        // lineTo and keeps the join. A segment cut at the edge makes the next kept piece start
        // with a moveTo.
        penAt = kept->second == points[i + 1] ? std::optional(kept->second) : std::nullopt;
    }
}

} // namespace

QPainterPath clipToRect(const QPainterPath& path, const QRectF& rect) {
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const Subpath& s : subpathsOf(path)) {
        std::vector<QPointF> points;
        bool inside = true;
        for (int i = s.first; i <= s.last; ++i) {
            points.emplace_back(path.elementAt(i));
            inside = inside && rect.contains(points.back());
        }
        if (!s.straight || inside) {
            appendWhole(out, path, s);
            continue;
        }
        // A closed straight subpath repeats its first point at the end.
        const bool closed = points.size() > 2 && points.front() == points.back();
        appendClipped(out, std::move(points), closed, rect);
    }
    return out;
}

} // namespace StrokeClipper

} // namespace DrawingViewer
