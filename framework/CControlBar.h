#pragma once
// A bar of a frame window (toolbar, status bar): a child window the frame lays out around its pane.

#include "CWnd.h"

class CControlBar : public CWnd {
public:
    // Marks the bar to be shown or hidden at the frame's next layout pass, before the user sees it.
    void DelayShow(bool show);
    // Whether the bar counts as visible, a pending delayed change included.
    bool IsVisible() const;
    // Shows or hides the bar now; a pending delayed hiding stays in force when `fromStoredLayout`.
    void SetVisible(bool visible, bool fromStoredLayout = false);
    void EnableDocking(DWORD dockStyle);
    DWORD GetDockStyle() const { return m_dockStyle; }
    void ApplyDelayedShow();

private:
    DWORD m_dockStyle = 0;
    bool m_delayHide = false;
    bool m_delayShow = false;
};
