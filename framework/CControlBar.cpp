/*
 * Tracks a pending delayed show or hide next to the widget's own visibility. DelayShow sets
 * exactly one of the two flags, and SetVisible or ApplyDelayedShow clears both. Until the change
 * is applied, the pending state decides what IsVisible reports.
 */
#include "CControlBar.h"

#include <QToolBar>
#include <QWidget>

void CControlBar::DelayShow(bool show) {
    m_delayShow = show;
    m_delayHide = !show;
}

bool CControlBar::IsVisible() const {
    if (m_delayHide) {
        return false;
    }
    if (m_delayShow) {
        return true;
    }
    const QWidget* widget = GetSafeHwnd();
    // A bar without a widget counts as hidden.
    return widget && !widget->isHidden();
}

void CControlBar::SetVisible(bool visible, bool fromStoredLayout) {
    // Restoring a stored layout cannot undo a pending hide. Any other call cancels the pending
    // change and acts at once.
    if (fromStoredLayout && m_delayHide) {
        return;
    }
    m_delayHide = m_delayShow = false;
    if (QWidget* widget = GetSafeHwnd()) {
        widget->setVisible(visible);
    }
}

void CControlBar::EnableDocking(DWORD dockStyle) {
    m_dockStyle = dockStyle;
    if (auto* toolbar = qobject_cast<QToolBar*>(GetSafeHwnd())) {
        Qt::ToolBarAreas areas;
        if (dockStyle & CBRS_ALIGN_TOP) {
            areas |= Qt::TopToolBarArea;
        }
        if (dockStyle & CBRS_ALIGN_BOTTOM) {
            areas |= Qt::BottomToolBarArea;
        }
        if (dockStyle & CBRS_ALIGN_LEFT) {
            areas |= Qt::LeftToolBarArea;
        }
        if (dockStyle & CBRS_ALIGN_RIGHT) {
            areas |= Qt::RightToolBarArea;
        }
        toolbar->setAllowedAreas(areas);
        // With no allowed area, for example dock style 0, the toolbar also cannot be moved.
        toolbar->setMovable(areas != Qt::NoToolBarArea);
    }
}

void CControlBar::ApplyDelayedShow() {
    if (m_delayHide || m_delayShow) {
        const bool show = m_delayShow;
        m_delayHide = m_delayShow = false;
        if (QWidget* widget = GetSafeHwnd()) {
            widget->setVisible(show);
        }
    }
}
