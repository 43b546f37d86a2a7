/*
 * Works everything out from the four values given at construction and changes none of them. scale
 * feeds pageSizePixels, which feeds pageOrigin and scrollRange. zoomedBy and scrollToShow combine
 * these, and zoomedBy builds a second geometry at the new zoom to learn its scale.
 */
#include "control/widgets/PageGeometry.h"

#include "control/widgets/DisplayOptions.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

PageGeometry::PageGeometry(QSizeF pageInches, double zoom, QSize viewport, QPoint scroll)
    : m_pageInches(pageInches), m_zoom(zoom), m_viewport(viewport), m_scroll(scroll) {}

double PageGeometry::scale() const {
    // A set zoom, or no page, gives a fixed scale: zoom 1.5 gives 144 pixels per inch. Otherwise
    // the page fits the room inside the margins: an 800x600 view leaves 768x568, so an 11x8.5 inch
    // page gets min(69.8, 66.8) = 66.8.
    if (m_zoom > 0.0 || m_pageInches.isEmpty()) {
        return (m_zoom > 0.0 ? m_zoom : 1.0) * kPixelsPerInch;
    }
    const QSizeF room(std::max(1.0, m_viewport.width() - 2 * kMargin),
                      std::max(1.0, m_viewport.height() - 2 * kMargin));
    return std::max(0.01,
                    std::min(room.width() / m_pageInches.width(), room.height() / m_pageInches.height()));
}

QSizeF PageGeometry::pageSizePixels() const {
    return m_pageInches.isEmpty() ? QSizeF() : m_pageInches * scale();
}

QPointF PageGeometry::pageOrigin() const {
    const QSizeF page = pageSizePixels();
    // When the page and both margins fit, the page is centred: 500 pixels wide in 800 gives x =
    // 150. Otherwise it sits one margin in, less the scroll.
    const double x = page.width() + 2 * kMargin <= m_viewport.width()
                         ? (m_viewport.width() - page.width()) / 2.0
                         : kMargin - m_scroll.x();
    const double y = page.height() + 2 * kMargin <= m_viewport.height()
                         ? (m_viewport.height() - page.height()) / 2.0
                         : kMargin - m_scroll.y();
    // On whole pixels, so that the page's edges are sharp and its painted tiles can be copied.
    return {std::round(x), std::round(y)};
}

QSize PageGeometry::scrollRange() const {
    const QSizeF page = pageSizePixels();
    // Content plus margins minus the room, rounded up and never below 0. A 1000-pixel page in 800
    // gives 232.
    const auto range = [](double content, int room) {
        return static_cast<int>(std::clamp(std::ceil(content + 2 * kMargin - room), 0.0, 1e9));
    };
    return {range(page.width(), m_viewport.width()), range(page.height(), m_viewport.height())};
}

PageGeometry::ZoomStep PageGeometry::zoomedBy(double factor, QPointF anchor) const {
    const double before = scale();
    // The page point in inches under the anchor, taken at the old scale.
    const QPointF pagePoint = (anchor - pageOrigin()) / before;
    // Dividing the scale rather than reading m_zoom means a step from fit-to-view (zoom 0) starts
    // from the fitted scale.
    const double zoom = DisplayOptions::saneZoom(before / kPixelsPerInch * factor);
    const double after = PageGeometry(m_pageInches, zoom, m_viewport, m_scroll).scale();
    // Scroll is kMargin minus the origin, the inverse of pageOrigin's scrolling branch.
    const QPointF wanted = anchor - pagePoint * after; // where the origin must go
    return {zoom, QPoint(static_cast<int>(std::lround(kMargin - wanted.x())),
                         static_cast<int>(std::lround(kMargin - wanted.y())))};
}

double PageGeometry::fitWidthZoom() const {
    const double room = std::max(1.0, m_viewport.width() - 2 * kMargin);
    // An 800-pixel view and an 8.5 inch page give 768 / 8.5 / 96 = 0.94.
    return room / m_pageInches.width() / kPixelsPerInch;
}

QPoint PageGeometry::scrollToShow(const QRectF& inches) const {
    const QPointF origin = pageOrigin();
    const double scale = this->scale();
    const QRectF wanted = QTransform(scale, 0, 0, scale, origin.x(), origin.y())
                              .mapRect(inches)
                              .adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // A span wider than the view is centred on it. One starting before the view scrolls back by
    // floor(low). One ending past it scrolls forward: 850..950 in an 800 view adds 150.
    const auto scroll = [](int value, double low, double high, double viewHigh) {
        if (high - low > viewHigh) {
            return value + static_cast<int>(std::lround((low + high - viewHigh) / 2));
        }
        if (low < 0) {
            return value + static_cast<int>(std::floor(low));
        }
        if (high > viewHigh) {
            return value + static_cast<int>(std::ceil(high - viewHigh));
        }
        return value;
    };
    return {scroll(m_scroll.x(), wanted.left(), wanted.right(), m_viewport.width()),
            scroll(m_scroll.y(), wanted.top(), wanted.bottom(), m_viewport.height())};
}

} // namespace DrawingViewer
