// The page view's input: wheel, keys and mouse handed to PageViewInput, which turns them into
// commands, zoom and scroll steps, clicks and hovering, here given in page inches.

#include "control/widgets/PageView.h"

#include "control/widgets/PageViewInput.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace DrawingViewer {

// Creates the input helper, owned by this view, and routes its signals. Commands, zoom and scroll
// requests pass straight on. Click, control-click and hover positions arrive in viewport pixels
// and go back through the inverse of pageTransform() into page inches. While no page is shown,
// those three are dropped.
void PageView::connectInput() {
    m_input = new PageViewInput(this);
    connect(m_input, &PageViewInput::commandRequested, this, &PageView::commandRequested);
    connect(m_input, &PageViewInput::zoomRequested, this, &PageView::zoomBy);
    connect(m_input, &PageViewInput::scrollRequested, this, &PageView::setScrollValues);
    connect(m_input, &PageViewInput::contextMenuRequested, this, &PageView::contextMenuRequested);
    connect(m_input, &PageViewInput::clicked, this, [this](QPointF position) {
        if (m_page) {
            emit clicked(pageTransform().inverted().map(position));
        }
    });
    connect(m_input, &PageViewInput::controlClicked, this, [this](QPointF position) {
        if (m_page) {
            emit controlClicked(pageTransform().inverted().map(position));
        }
    });
    connect(m_input, &PageViewInput::hovered, this, [this](QPointF position) {
        if (m_page) {
            // Hover hands on both the page point in inches and the viewport point it came from.
            emit hovered(pageTransform().inverted().map(position), position);
        }
    });
    // Without tracking, the viewport reports moves only while a button is held, so no hover would
    // ever reach the input.
    viewport()->setMouseTracking(true);
}

void PageView::wheelEvent(QWheelEvent* event) {
    // Only Ctrl with the wheel is taken, as a zoom; any other wheel goes to the scroll area, which
    // scrolls the page.
    if (m_input->wheel(*event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (!m_input->key(*event)) {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    m_input->contextMenu(*event);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    // The scroll values at the press are what later moves scroll relative to; the closed hand
    // shows that a left-button drag has begun.
    if (m_input->press(*event, scrollValues())) {
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    m_input->move(*event);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    m_input->release(*event);
    // The cursor is reset after every release, which drops the closed hand and also any pointing
    // hand that was shown for a link.
    viewport()->unsetCursor();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// An empty tip means no link is under the mouse: the default cursor comes back and the tooltip is
// cleared.
void PageView::setLinkUnderMouse(const QString& toolTip) {
    if (toolTip.isEmpty()) {
        viewport()->unsetCursor();
    } else {
        viewport()->setCursor(Qt::PointingHandCursor);
    }
    viewport()->setToolTip(toolTip);
}

} // namespace DrawingViewer
