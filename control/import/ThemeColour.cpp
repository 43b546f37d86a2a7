/*
 * Turns a ThemeColour into a QColor. resolved picks the base colour from its source, then applies
 * each step in order, so every step sees the result of the ones before it. Tint and Shade rework
 * each channel in linear light. LumMod, LumOff and SatMod scale or shift the HSL lightness or
 * saturation, and Alpha scales opacity alone.
 */
#include "control/import/ThemeColour.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace {

// Tints and shades work on linear light, as the drawing's own program applies them.
double toLinear(double c) {
    // Standard sRGB decoding: a gamma-encoded 0.5 becomes about 0.214 in linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toGamma(double c) {
    // Clamping first keeps a tint or shade that overshoots, such as one with an amount above 1,
    // inside the 0 to 1 channel range.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

QColor perChannel(const QColor& colour, const std::function<double(double)>& change) {
    QColor out = QColor::fromRgbF(static_cast<float>(toGamma(change(toLinear(colour.redF())))),
                                  static_cast<float>(toGamma(change(toLinear(colour.greenF())))),
                                  static_cast<float>(toGamma(change(toLinear(colour.blueF())))));
    // fromRgbF yields an opaque colour, so the source colour's alpha is carried over here.
    out.setAlphaF(colour.alphaF());
    return out;
}

QColor withHsl(const QColor& colour, double saturationFactor, double lumFactor, double lumOffset) {
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    const double saturation = std::clamp(s * saturationFactor, 0.0, 1.0);
    // For example, lightness 0.4 with factor 0.75 and offset 0.2 gives 0.5.
    const double lightness = std::clamp(l * lumFactor + lumOffset, 0.0, 1.0);
    return QColor::fromHslF(h, static_cast<float>(saturation), static_cast<float>(lightness), a);
}

} // namespace

QColor ThemeColour::resolved(const std::function<QColor(const QString&)>& lookUp,
                             const QColor& placeholder) const {
    QColor colour = source == Source::Fixed         ? fixed
                    : source == Source::Scheme      ? lookUp(scheme)
                    : source == Source::Placeholder ? placeholder
                                                    : QColor();
    // An unset source, a scheme name the lookup does not know or an invalid placeholder all return
    // the invalid colour as it is, with no steps applied.
    if (!colour.isValid()) {
        return colour;
    }
    for (const Step& step : steps) {
        // Amounts are bounded to between -10 and 10 before any step uses them.
        const double amount = std::clamp(step.amount, -10.0, 10.0);
        switch (step.change) {
        case Change::Tint:
            // A tint moves each linear channel toward 1. With amount 0.4, linear 0.2 becomes
            // 0.2*0.4+0.6 = 0.68.
            colour = perChannel(colour, [amount](double c) { return c * amount + (1.0 - amount); });
            break;
        case Change::Shade:
            // A shade scales each linear channel toward 0; amount 0.5 halves it.
            colour = perChannel(colour, [amount](double c) { return c * amount; });
            break;
        case Change::Alpha:
            colour.setAlphaF(static_cast<float>(std::clamp(colour.alphaF() * amount, 0.0, 1.0)));
            break;
        case Change::LumMod:
            colour = withHsl(colour, 1.0, amount, 0.0);
            break;
        case Change::LumOff:
            colour = withHsl(colour, 1.0, 1.0, amount);
            break;
        case Change::SatMod:
            colour = withHsl(colour, amount, 1.0, 0.0);
            break;
        }
    }
    return colour;
}

} // namespace DrawingViewer
