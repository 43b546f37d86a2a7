/*
 * Converts what the metafile player's device context holds into Qt values: colours, points and
 * rectangles, pens, brushes, the fill rule, fonts and text. Each function reads only what it is
 * given and keeps no state. brushOf reads a pattern brush's bitmap data as a QImage, the type
 * MetafilePicture's bitmap reader hands the player.
 */
#include "control/metafile/MetafileStyle.h"

#include <QImage>
#include <QStringDecoder>

namespace DrawingViewer {

namespace MetafileStyle {

QColor colourOf(const wmfRGB& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

QPointF pointOf(const wmfD_Coord& c) {
    return QPointF(c.x, c.y);
}

QRectF rectOf(const wmfD_Coord& tl, const wmfD_Coord& br) {
    // normalized makes the rectangle's size positive whichever way round the two corners come.
    return QRectF(pointOf(tl), pointOf(br)).normalized();
}

QPen penOf(const wmfDC* dc) {
    const wmfPen* pen = dc->pen;
    const unsigned style = WMF_PEN_STYLE(pen);
    if (style == PS_NULL) {
        return Qt::NoPen;
    }
    QPen result(colourOf(pen->lopnColor));
    // The width is in device units and is scaled with everything else by the recorder's painter.
    result.setWidthF(pen->width);
    if (pen->width <= 0.0) {
        result.setCosmetic(true); // a zero-width pen draws one pixel wide
        result.setWidthF(1.0);
    }
    // Any other style, such as solid or inside frame, stays Qt's solid line.
    switch (style) {
    case PS_DASH:
        result.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        result.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        result.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        result.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    // Anything but square or flat, GDI's default round cap included, becomes round.
    switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE:
        result.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        result.setCapStyle(Qt::FlatCap);
        break;
    default:
        result.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL:
        result.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        result.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        result.setJoinStyle(Qt::RoundJoin);
        break;
    }
    return result;
}

QBrush brushOf(const wmfDC* dc) {
    const wmfBrush* brush = dc->brush;
    switch (WMF_BRUSH_STYLE(brush)) {
    case BS_NULL:
        return Qt::NoBrush;
    case BS_HATCHED: {
        // Indexed by the hatch style, horizontal through diagonal cross; an index of 6 or more
        // falls back to a solid brush.
        static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                      Qt::FDiagPattern, Qt::BDiagPattern,
                                                      Qt::CrossPattern, Qt::DiagCrossPattern};
        const unsigned hatch = WMF_BRUSH_HATCH(brush);
        return QBrush(colourOf(brush->lbColor), hatch < 6 ? kHatches[hatch] : Qt::SolidPattern);
    }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        // A pattern brush whose bitmap did not decode has null data and falls back to its solid
        // colour.
        if (const auto* image = static_cast<const QImage*>(brush->bmp.data)) {
            return QBrush(*image);
        }
        return QBrush(colourOf(brush->lbColor));
    default:
        return QBrush(colourOf(brush->lbColor));
    }
}

Qt::FillRule fillRuleOf(const wmfDC* dc) {
    // Any mode other than winding, such as alternate, fills odd-even.
    return dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

QFont fontOf(const wmfFont* font, double pixelSize) {
    // An empty name would leave the font without a family, and a picture cannot record such a font.
    const bool named = font->lfFaceName && *font->lfFaceName;
    QFont result(QString::fromLatin1(named ? font->lfFaceName : "Arial"));
    // The size is rounded to whole pixels and kept at least 1: a size of 0.4 becomes 1.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    // A weight of 600 or more is bold; everything below it is normal.
    result.setWeight(font->lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    result.setItalic(font->lfItalic != 0);
    result.setUnderline(font->lfUnderline != 0);
    result.setStrikeOut(font->lfStrikeOut != 0);
    return result;
}

// Metafile text is in the writer's code page; Western drawings use Windows-1252.
QString textOf(const char* text) {
    QStringDecoder decoder("windows-1252");
    // When Qt has no decoder for that code page, the bytes are read as Latin-1.
    return decoder.isValid() ? decoder.decode(QByteArrayView(text)) : QString::fromLatin1(text);
}

} // namespace MetafileStyle

} // namespace DrawingViewer
