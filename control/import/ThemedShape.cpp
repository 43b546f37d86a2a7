/*
 * Lays a resolved ThemedShape over the look drawn from the shape's own cells, changing only the
 * parts the theme set, and only where the drawn shape already has them.
 */
#include "control/import/ThemedShape.h"

namespace DrawingViewer {

void ThemedShape::applyTo(ShapeLook& look) const {
    if (fill && look.fill.kind != ShapeFill::Kind::None) {
        // The fill rule belongs to the geometry rather than the theme, so it survives the fill's
        // replacement.
        const Qt::FillRule rule = look.fill.rule;
        look.fill = *fill;
        look.fill.rule = rule;
    }
    if (look.stroke.visible) {
        if (strokeHidden) {
            look.stroke.visible = false;
        }
        if (strokeColour) {
            look.stroke.color = *strokeColour;
        }
        if (strokeWidthInches) {
            look.stroke.widthInches = *strokeWidthInches;
        }
    }
    // The theme's shadow falls behind the shape's fill; its outline, drawn on its own, casts none.
    if (shadow && look.fill.kind != ShapeFill::Kind::None) {
        look.shadow = *shadow;
    }
}

void ThemedShape::applyTo(TextSpan& span) const {
    if (textColour) {
        span.color = *textColour;
    }
    if (!fontFamilies.isEmpty()) {
        span.fontFamily = fontFamilies.front();
        span.fallbackFontFamilies = fontFamilies.mid(1);
    }
}

} // namespace DrawingViewer
