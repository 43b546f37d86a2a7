#pragma once
// Where a page lies in the view: its scale at a zoom, the corner it is drawn from at the scroll in
// force, the scroll ranges, and the zoom and scroll a zoom step or a scroll into view asks for.
// Plain arithmetic on sizes, so it is tested without a window.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace DrawingViewer {

class PageGeometry {
public:
    static constexpr double kMargin = 16.0;        // pixels of back colour around the sheet
    static constexpr double kPixelsPerInch = 96.0; // at 100 %
    // The factor of one zoom step, by key, wheel notch or toolbar button.
    static constexpr double kZoomStep = 1.25;

    // `pageInches` empty when no page is shown; `zoom` 1.0 = 100 %, 0 = the page fits the view.
    PageGeometry(QSizeF pageInches, double zoom, QSize viewport, QPoint scroll);

    // Pixels per page inch.
    double scale() const;
    QSizeF pageSizePixels() const;
    // The page's top left corner in the viewport, on whole pixels.
    QPointF pageOrigin() const;
    // The largest scroll value each way.
    QSize scrollRange() const;

    struct ZoomStep {
        double zoom;
        QPoint scroll;
    };
    // The zoom `factor` times the scale in force, and the scroll that keeps the page point under
    // `anchor` (viewport pixels) under it.
    ZoomStep zoomedBy(double factor, QPointF anchor) const;
    // The zoom at which the page's width fills the view.
    double fitWidthZoom() const;
    // The least scroll that brings `inches` (a page rectangle) into sight, with a margin; what does
    // not fit is centred.
    QPoint scrollToShow(const QRectF& inches) const;

private:
    QSizeF m_pageInches;
    double m_zoom;
    QSize m_viewport;
    QPoint m_scroll;
};

} // namespace DrawingViewer
