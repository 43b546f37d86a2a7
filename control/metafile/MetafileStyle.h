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

namespace MetafileStyle {

QColor ColourOf(const wmfRGB& rgb);
QPointF PointOf(const wmfD_Coord& c);
QRectF RectOf(const wmfD_Coord& tl, const wmfD_Coord& br);
QPen PenOf(const wmfDC* dc);
QBrush BrushOf(const wmfDC* dc);
Qt::FillRule FillRuleOf(const wmfDC* dc);
QFont FontOf(const wmfFont* font, double pixelSize);
QString TextOf(const char* text);

} // namespace MetafileStyle
