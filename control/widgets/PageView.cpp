#include "control/widgets/PageView.h"

#include "control/widgets/DisplayOptions.h"
#include "control/widgets/LoadOverlay.h"
#include "control/widgets/PageGrid.h"
#include "control/widgets/PageViewInput.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

namespace DrawingViewer {

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_overlay = new LoadOverlay(viewport());
    connectInput();
}

void PageView::setPage(const DrawingPage* page, PagePainter* painter) {
    m_page = painter ? page : nullptr;
    m_painter = m_page ? painter : nullptr;
    m_heldFrame.drop();
    m_buildingUp = false;
    m_slowestPaint = std::chrono::milliseconds(0);
    updateScrollRanges();
    viewport()->update();
}

void PageView::setAppearance(const Appearance& appearance) {
    m_appearance = appearance;
    updateScrollRanges();
    viewport()->update();
}

void PageView::setScrollbarsVisible(bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

QPushButton* PageView::cancelButton() const {
    return m_overlay->cancelButton();
}

void PageView::repaintSoon() {
    if (m_repaintQueued) {
        return;
    }
    m_repaintQueued = true;
    QTimer::singleShot(0, viewport(), [this] {
        m_repaintQueued = false;
        viewport()->update();
    });
}

// Grabbed before the zoom changes: at the old zoom its tiles are kept, so the grab only copies them.
void PageView::holdFrameForZoom() {
    if (!m_page || m_slowestPaint < s_slowPaint || m_overlay->isShowingProgress()) {
        return;
    }
    m_heldFrame.drop();
    m_heldFrame.hold(viewport()->grab().toImage(), scale(), pageOrigin());
}

PageGeometry PageView::geometry() const {
    return {m_page ? m_page->sizeInches : QSizeF(), m_zoom, viewport()->size(), scrollValues()};
}

QPoint PageView::scrollValues() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PageView::setScrollValues(QPoint values) {
    horizontalScrollBar()->setValue(values.x());
    verticalScrollBar()->setValue(values.y());
}

void PageView::setZoom(double zoom) {
    holdFrameForZoom();
    m_zoom = DisplayOptions::saneZoom(zoom);
    updateScrollRanges();
    viewport()->update();
}

double PageView::scale() const {
    return geometry().scale();
}

QPointF PageView::pageOrigin() const {
    return geometry().pageOrigin();
}

QTransform PageView::pageTransform() const {
    const QPointF origin = pageOrigin();
    const double scale = this->scale();
    return QTransform(scale, 0, 0, scale, origin.x(), origin.y());
}

void PageView::setHighlights(const QVector<QPainterPath>& matches, int current) {
    m_marks.setHighlights(matches, current);
    viewport()->update();
}

void PageView::setCommentMarkers(QVector<CommentMarks::Marker> markers) {
    m_comments.setMarkers(std::move(markers));
    viewport()->update();
}

QString PageView::commentTipAt(QPointF viewportPoint) const {
    const int marker = m_page ? m_comments.markerAt(viewportPoint, pageTransform()) : -1;
    return marker >= 0 ? m_comments.markers()[marker].tip : QString();
}

void PageView::setSelection(const QPolygonF& outline) {
    m_marks.setSelection(outline);
    viewport()->update();
}

void PageView::scrollIntoView(const QRectF& inches) {
    if (!m_page) {
        return;
    }
    setScrollValues(geometry().scrollToShow(inches));
    viewport()->update();
}

void PageView::updateScrollRanges() {
    const QSize range = geometry().scrollRange();
    horizontalScrollBar()->setRange(0, range.width());
    verticalScrollBar()->setRange(0, range.height());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageView::zoomBy(double factor, QPoint anchor) {
    if (!m_page) {
        return;
    }
    holdFrameForZoom();
    const PageGeometry::ZoomStep step = geometry().zoomedBy(factor, anchor);
    m_zoom = step.zoom;
    updateScrollRanges();
    setScrollValues(step.scroll);
    viewport()->update();
    emit zoomChangedByUser();
}

void PageView::fitWidth() {
    if (!m_page) {
        return;
    }
    setZoom(geometry().fitWidthZoom());
    emit zoomChangedByUser();
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

// Scrolling moves the pixels already shown and paints only the strip it uncovers; the progress box
// stays in the middle, so while it shows the whole view is painted again.
void PageView::scrollContentsBy(int dx, int dy) {
    if (!m_overlay->isShowingProgress()) {
        viewport()->scroll(dx, dy, viewport()->rect()); // moves pixels, not child widgets
    } else {
        viewport()->update();
    }
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Qt limits the painting to the region but does not tell the painter: set it, so that only the
    // items and tiles that meet it are visited.
    painter.setClipRegion(event->region());
    painter.fillRect(viewport()->rect(), m_appearance.backColor);
    if (m_page && m_heldFrame.isHeld() && !m_heldFrame.wasShown()) {
        // The page is painted anew once this is on screen.
        m_heldFrame.paint(painter, scale(), pageOrigin());
        repaintSoon();
        return;
    }
    if (m_page) {
        paintPage(painter, event->region());
    }
    if (m_overlay->isShowingProgress()) {
        m_overlay->paintProgress(painter);
    } else if (!m_page) {
        m_overlay->paintHint(painter);
    }
}

void PageView::paintPage(QPainter& painter, const QRegion& region) {
    const double scale = this->scale();
    const QRectF pageRect(pageOrigin(), m_page->sizeInches * scale);
    if (m_appearance.pageVisible) {
        painter.fillRect(pageRect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(pageRect, m_appearance.pageColor);
    }
    if (m_appearance.gridVisible) {
        PageGrid::paint(painter, pageRect, m_page->sizeInches, scale, QRectF(viewport()->rect()));
    }
    painter.save();
    painter.setTransform(pageTransform(), true);
    PagePainter::Options options;
    options.highQuality = m_appearance.highQuality;
    options.keepTiles = true;
    options.deadline = QDeadlineTimer(s_paintBudget);
    QElapsedTimer clock;
    clock.start();
    const bool whole = m_painter->paint(painter, *m_page, options);
    m_slowestPaint = std::max(m_slowestPaint, std::chrono::milliseconds(clock.elapsed()));
    painter.restore();
    // A strip (a scroll's) painted whole says nothing of the rest of the view: a paint of all of
    // it tells whether the page is whole, and only then does the held frame go.
    if (!whole) {
        m_buildingUp = true;
    } else if (QRegion(viewport()->rect()).subtracted(region).isEmpty()) {
        m_buildingUp = false;
        m_heldFrame.drop();
    }
    if (m_buildingUp || m_heldFrame.isHeld()) {
        repaintSoon();
    }
    if (m_heldFrame.isHeld()) {
        m_heldFrame.paint(painter, scale,
                          pageOrigin()); // the picture the user had, until the new one is whole
        return;
    }
    // A scroll paints a strip: marks away from it are left as the pixels already shown have them.
    QRectF painted(viewport()->rect());
    if (const QRegion clip = painter.paintEngine()->systemClip(); !clip.isEmpty()) {
        painted = painter.deviceTransform().inverted().mapRect(QRectF(clip.boundingRect()));
    }
    m_marks.paint(painter, pageTransform(), painted, palette().color(QPalette::Highlight));
    m_comments.paint(painter, pageTransform());
}

} // namespace DrawingViewer
