/*
 * Turns the page view's raw events into the requests its signals carry. Keys are matched against
 * the command table's rows that reach the page view. Ctrl with the wheel becomes a zoom factor. A
 * left press, moves and release become either drag scrolling or a click. The drag state that press
 * sets is read by move and release, so they only make sense in that order, and release clears it
 * every time.
 */
#include "control/widgets/PageViewInput.h"

#include "control/widgets/PageGeometry.h"
#include "control/widgets/ViewerCommandTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace DrawingViewer {

// A key of the view does its command whatever modifiers come with it, as "+" does with Shift.
bool PageViewInput::key(const QKeyEvent& event) {
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        if (row.reach != KeyReach::PageView) {
            continue;
        }
        for (const QKeySequence& keys : ViewerCommandTable::keysOf(row)) {
            // Only the first chord's key is compared, so for ZoomIn's "+; =" both the + key and
            // the = key match.
            if (keys[0].key() == event.key()) {
                emit commandRequested(row.command);
                return true;
            }
        }
    }
    return false;
}

bool PageViewInput::wheel(const QWheelEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) {
        return false;
    }
    // angleDelta counts eighths of a degree, 120 to a notch: one notch up gives steps 1 and factor
    // kZoomStep, two notches down give steps -2 and factor kZoomStep to the power -2. Smaller
    // deltas give fractional steps.
    const double steps = event.angleDelta().y() / 120.0;
    if (steps != 0.0) {
        emit zoomRequested(std::pow(PageGeometry::kZoomStep, steps), event.position().toPoint());
    }
    // True even for a zero vertical delta, so a Ctrl wheel never falls through to scrolling.
    return true;
}

bool PageViewInput::press(const QMouseEvent& event, QPoint scroll) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    m_dragging = true;
    m_dragStart = event.position().toPoint();
    m_dragScroll = scroll;
    return true;
}

void PageViewInput::move(const QMouseEvent& event) {
    if (m_dragging) {
        // Scroll values move against the mouse: dragging 30 px right from scroll (100, 0) asks for
        // (70, 0), so the page follows the pointer.
        emit scrollRequested(m_dragScroll - (event.position().toPoint() - m_dragStart));
    } else if (event.buttons() == Qt::NoButton) {
        emit hovered(event.position());
    }
}

void PageViewInput::release(const QMouseEvent& event) {
    const QPoint moved = event.position().toPoint() - m_dragStart;
    // A release close enough to the press counts as a click: a move of (3, 2) has a Manhattan
    // length of 5, a click while the start-drag distance is above 5.
    if (m_dragging && event.button() == Qt::LeftButton &&
        moved.manhattanLength() < QApplication::startDragDistance()) {
        if (event.modifiers() & Qt::ControlModifier) {
            emit controlClicked(event.position());
        } else {
            emit clicked(event.position());
        }
    }
    // Cleared on a release of any button, so a right-button release also ends a left drag.
    m_dragging = false;
}

void PageViewInput::contextMenu(const QContextMenuEvent& event) {
    // The global position lets the menu open at the pointer on screen.
    emit contextMenuRequested(event.globalPos());
}

} // namespace DrawingViewer
