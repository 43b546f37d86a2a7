#pragma once
// The geometry of librevenge's drawing calls as painter paths in page inches.

#include <QPainterPath>
#include <librevenge/librevenge.h>

namespace LibrevengePath {

// "svg:d": a vector of path actions M, L, H, V, C, S, Q, T, A and Z with absolute coordinates.
QPainterPath FromPathActions(const librevenge::RVNGPropertyListVector& actions);
// "svg:points" of drawPolyline and drawPolygon.
QPainterPath FromPoints(const librevenge::RVNGPropertyListVector& points, bool closed);
// drawRectangle and drawEllipse.
QPainterPath Rectangle(const librevenge::RVNGPropertyList& list);
QPainterPath Ellipse(const librevenge::RVNGPropertyList& list);

} // namespace LibrevengePath
