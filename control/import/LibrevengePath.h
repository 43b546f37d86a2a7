#pragma once
// The geometry of librevenge's drawing calls as painter paths in page inches.

#include <QPainterPath>
#include <librevenge/librevenge.h>

namespace DrawingViewer {

namespace LibrevengePath {

// "svg:d": a vector of path actions M, L, H, V, C, S, Q, T, A and Z with absolute coordinates.
QPainterPath fromPathActions(const librevenge::RVNGPropertyListVector& actions);
// "svg:points" of drawPolyline and drawPolygon.
QPainterPath fromPoints(const librevenge::RVNGPropertyListVector& points, bool closed);
// drawRectangle and drawEllipse.
QPainterPath rectangle(const librevenge::RVNGPropertyList& list);
QPainterPath ellipse(const librevenge::RVNGPropertyList& list);

} // namespace LibrevengePath

} // namespace DrawingViewer
