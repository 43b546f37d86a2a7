#pragma once
// Where a text frame lies on its page, for highlighting, selecting and scrolling to it: the frame's
// rectangle together with the lines laid out in it, turned as the frame is turned.

#include "control/model/DrawingPage.h"
#include "control/paint/PagePainter.h"

#include <QPolygonF>

namespace DrawingViewer {

namespace TextFrameOutline {

// In page inches.
QPolygonF of(const TextFrame& frame, PagePainter& painter);
// The index among the page's items of the text frame a click at `inches` selects: a frame with text
// under the point, else the one inside the shape under the point; -1 for none.
int frameAt(const DrawingPage& page, PagePainter& painter, QPointF inches);

} // namespace TextFrameOutline

} // namespace DrawingViewer
