#pragma once
// What the metafile player's device context holds, in Qt's terms: its pens, brushes, fonts, text and
// coordinates.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
}

namespace DrawingViewer {

namespace MetafileStyle {

QColor colourOf(const wmfRGB& rgb);
QPointF pointOf(const wmfD_Coord& c);
QRectF rectOf(const wmfD_Coord& tl, const wmfD_Coord& br);
QPen penOf(const wmfDC* dc);
QBrush brushOf(const wmfDC* dc);
Qt::FillRule fillRuleOf(const wmfDC* dc);
QFont fontOf(const wmfFont* font, double pixelSize);
QString textOf(const char* text);

} // namespace MetafileStyle

} // namespace DrawingViewer
