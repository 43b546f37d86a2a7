#pragma once
// The program's only top-level window: menu bar, a toolbar that is created but never shown, the
// status bar, and the view filling the client area. Commands reach the view first.

#include "FrameDropTarget.h"

#include "viewer/CChildView.h"

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    CChildView& GetView() { return m_wndView; }
    CToolBar& GetToolBar() { return m_wndToolBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

    // Shows the window, restored if minimised, above the others and active, as the desktop asks.
    void BringToFront();

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* cs) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CChildView m_wndView;
    // A dropped file or address opens as File > Open or Open URL would, an error shown as a command's.
    FrameDropTarget m_dropTarget;
    // Set once the stored layout has been restored: a frame whose creation failed before that
    // must not replace the stored layout with its own.
    bool m_barStateRestored = false;
};
