/*
 * Works out in page inches where text frames are drawn and which frame a click hits. of and
 * ofRange take their bounds from the painter's unrotated layout of the frame, then turn them about
 * the frame's centre with turnOf. frameAt uses of for a direct hit and falls back to the shape
 * under the point. Only frames whose text is not blank can be hit.
 */
#include "control/widgets/TextFrameOutline.h"

#include "control/widgets/DocumentSearch.h"

#include <QLineF>
#include <QTransform>
#include <limits>

namespace DrawingViewer {

namespace {
// The frame's turn about its centre, clockwise on the page.
QTransform turnOf(const TextFrame& frame) {
    // Applied to a point, the last translation acts first: the centre moves to the origin, the
    // point is turned, then the centre moves back, so the turn is about the frame's centre.
    QTransform turn;
    turn.translate(frame.rectInches.center().x(), frame.rectInches.center().y());
    turn.rotate(frame.rotationDegrees);
    turn.translate(-frame.rectInches.center().x(), -frame.rectInches.center().y());
    return turn;
}
} // namespace

QPolygonF TextFrameOutline::of(const TextFrame& frame, PagePainter& painter) {
    const QRectF ink = painter.layoutOf(frame).inkBoundsInches();
    // Text drawn beyond the frame widens the outline to cover it; with no ink the rectangle is
    // invalid and the frame's own rectangle is used.
    const QRectF rect = ink.isValid() ? frame.rectInches.united(ink) : frame.rectInches;
    return turnOf(frame).map(QPolygonF(rect));
}

QPainterPath TextFrameOutline::ofRange(const TextFrame& frame, PagePainter& painter, int paragraph, int start,
                                       int length) {
    QPainterPath path;
    for (const QRectF& rect : painter.layoutOf(frame).rangeBoundsInches(paragraph, start, length)) {
        // These rectangles are still unturned; the whole path is turned once at the end.
        path.addRect(rect);
    }
    if (path.isEmpty()) {
        // of() is already turned, so this returns before the turn would be applied a second time.
        path.addPolygon(of(frame, painter));
        path.closeSubpath();
        return path;
    }
    return turnOf(frame).map(path);
}

int TextFrameOutline::frameAt(const DrawingPage& page, PagePainter& painter, QPointF inches) {
    // A frame counts only if its text is not blank after trimming.
    const auto framed = [&](size_t index) -> const TextFrame* {
        const auto* frame = std::get_if<TextFrame>(&page.items[index]);
        return frame && !DocumentSearch::textOf(*frame).trimmed().isEmpty() ? frame : nullptr;
    };
    // The topmost frame under the point.
    for (size_t index = page.items.size(); index-- > 0;) {
        if (const TextFrame* frame = framed(index);
            frame && of(*frame, painter).containsPoint(inches, Qt::OddEvenFill)) {
            return static_cast<int>(index);
        }
    }
    // The topmost shape under the point, and the frame nearest its middle among those inside it.
    for (size_t index = page.items.size(); index-- > 0;) {
        const auto* shape = std::get_if<DrawingShape>(&page.items[index]);
        // Only the first shape found under the point decides; lower shapes are never tried.
        if (!shape || !shape->path.contains(inches)) {
            continue;
        }
        const QRectF bounds = shape->path.boundingRect();
        int nearest = -1;
        double nearestDistance = std::numeric_limits<double>::max();
        for (size_t other = 0; other < page.items.size(); ++other) {
            const TextFrame* frame = framed(other);
            if (!frame || !bounds.contains(frame->rectInches.center())) {
                continue;
            }
            const double distance = QLineF(frame->rectInches.center(), bounds.center()).length();
            // With <=, a later frame wins a tie in distance.
            if (distance <= nearestDistance) {
                nearest = static_cast<int>(other);
                nearestDistance = distance;
            }
        }
        // Returned even when no frame lies inside this shape, giving -1.
        return nearest;
    }
    return -1;
}

} // namespace DrawingViewer
