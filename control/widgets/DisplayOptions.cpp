#include "control/widgets/DisplayOptions.h"

#include <algorithm>
#include <cmath>

namespace DrawingViewer {

double DisplayOptions::saneZoom(double requested) {
    if (!std::isfinite(requested) && requested > 0.0) {
        return kMaxZoom;
    }
    if (!(requested > 0.0)) {
        return 0.0;
    }
    return std::clamp(requested, kMinZoom, kMaxZoom);
}

// The high byte (system colour indices on the platform the values come from) is ignored.
QColor DisplayOptions::colorOf(COLORREF value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

COLORREF DisplayOptions::colorRefOf(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<COLORREF>(rgb.red()) | (static_cast<COLORREF>(rgb.green()) << 8) |
           (static_cast<COLORREF>(rgb.blue()) << 16);
}

} // namespace DrawingViewer
