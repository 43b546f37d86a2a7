#pragma once
// Changes when the page view holds a zoom step's frame (slow paint) and how long one paint may take
// (paint budget) for as long as the object lives, and puts the view's own values back on every way
// out of the test. Only for suites that link the viewer control.

#include "control/widgets/PageView.h"

#include <chrono>

namespace test {

class ScopedPageViewTiming {
public:
    // The view's own values, which it does not report.
    static constexpr std::chrono::milliseconds kSlowPaint{50};
    static constexpr std::chrono::milliseconds kPaintBudget{60};

    ScopedPageViewTiming() = default;
    ~ScopedPageViewTiming() {
        DrawingViewer::PageView::setSlowPaint(kSlowPaint);
        DrawingViewer::PageView::setPaintBudget(kPaintBudget);
    }
    ScopedPageViewTiming(const ScopedPageViewTiming&) = delete;
    ScopedPageViewTiming& operator=(const ScopedPageViewTiming&) = delete;

    void setSlowPaint(std::chrono::milliseconds least) { DrawingViewer::PageView::setSlowPaint(least); }
    void setPaintBudget(std::chrono::milliseconds budget) { DrawingViewer::PageView::setPaintBudget(budget); }
};

} // namespace test
