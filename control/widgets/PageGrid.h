#pragma once
// The grid over the page: lines every quarter inch, stronger every inch, thinned out when they
// would crowd.

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace DrawingViewer {

namespace PageGrid {

// Over `pageRect` (viewport pixels) of a page `pageInches` large at `scale` pixels per inch, within
// `visible`.
void paint(QPainter& painter, const QRectF& pageRect, QSizeF pageInches, double scale, const QRectF& visible);

} // namespace PageGrid

} // namespace DrawingViewer
