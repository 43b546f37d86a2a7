/*
 * Builds and runs the main frame window. On creation it makes the view that fills the client area,
 * a toolbar that is hidden at once, and the status bar with its caps, num and scroll indicators,
 * then restores the stored bar layout and starts taking drops. Commands go to the view before the
 * frame's own routing, and focus given to the frame passes on to the view. On destruction the bar
 * layout is saved, but only if the stored one was restored first.
 */
#include "CMainFrame.h"

#include "res/resource.h"

#include "framework/HandlerBoundary.h"
#include "framework/Resources.h"

#include <QWidget>

#include <array>

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

namespace {
constexpr std::array<UINT, 4> indicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                         ID_INDICATOR_SCRL};
}

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_dropTarget([this](const QUrl& location) {
          AfxCallHandler(HandlerKind::Command, [&] { m_wndView.OpenLocation(location); });
      }) {}
CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // The view gets each command first; the frame's own routing runs only when the view does not
    // handle it.
    if (m_wndView.OnCmdMsg(id, code, extra, info)) {
        return true;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) {
        return false;
    }
    // The client-edge extended style is removed and a window class with no class styles is
    // registered in place of the default one.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return true;
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    SetIcon(AfxLoadIcon(IDR_MAINFRAME), true);
    // Each failing step returns -1 before LoadBarState is reached, so m_barStateRestored stays
    // false and OnDestroy leaves the stored layout alone.
    if (!m_wndView.Create(QString(), QString(), WS_CHILD | WS_VISIBLE | WS_BORDER, QRect(), this,
                          AFX_IDW_PANE_FIRST, nullptr)) {
        return -1;
    }
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        return -1;
    }
    // The toolbar exists for its commands' sake but is hidden before the user can see it, on every start.
    m_wndToolBar.DelayShow(false);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) {
        return -1;
    }
    m_wndStatusBar.SetIndicators(indicators.data(), static_cast<int>(indicators.size()));
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    LoadBarState(QStringLiteral("BarState"));
    // Set only after the load, so a later save can only follow a restore.
    m_barStateRestored = true;
    // Attached last, once every part of the window exists.
    m_dropTarget.Attach(GetSafeHwnd());
    return 0;
}

void CMainFrame::BringToFront() {
    QWidget* window = GetSafeHwnd();
    if (!window) {
        return;
    }
    // A minimised window is restored with showNormal; any other is just shown, and both are then
    // raised and activated.
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
}

void CMainFrame::OnSetFocus(CWnd*) {
    m_wndView.SetFocus();
}

void CMainFrame::OnDestroy() {
    if (m_barStateRestored) {
        SaveBarState(QStringLiteral("BarState"));
    }
    CFrameWnd::OnDestroy();
}
