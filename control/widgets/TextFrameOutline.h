#pragma once
// Where a text frame lies on its page, for highlighting, selecting and scrolling to it: the frame's
// rectangle together with the lines laid out in it, turned as the frame is turned.

#include "control/model/DrawingPage.h"
#include "control/paint/PagePainter.h"

#include <QPainterPath>
#include <QPolygonF>

namespace DrawingViewer {

namespace TextFrameOutline {

// In page inches.
QPolygonF of(const TextFrame& frame, PagePainter& painter);
// Where a run of a paragraph's characters is drawn, line by line, in page inches; the whole frame's
// outline when the layout places none of them.
QPainterPath ofRange(const TextFrame& frame, PagePainter& painter, int paragraph, int start, int length);
// The index among the page's items of the text frame a click at `inches` selects: a frame with text
// under the point, else the one inside the shape under the point; -1 for none.
int frameAt(const DrawingPage& page, PagePainter& painter, QPointF inches);

} // namespace TextFrameOutline

} // namespace DrawingViewer
