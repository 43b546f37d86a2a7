#include "CChildView.h"

#include "framework/CWaitCursor.h"

BEGIN_MESSAGE_MAP(CChildView, CWnd)
END_MESSAGE_MAP()

CChildView::CChildView() = default;
CChildView::~CChildView() = default;

bool CChildView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) {
        return false;
    }
    // The frame asks for a plain border; the view draws a sunken client edge instead.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW + 1);
    return true;
}

int CChildView::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    const QRect client = GetClientRect();
    if (!m_viewer.Create(QString(), QString(), WS_CHILD | WS_VISIBLE, client, this, IDC_VIEWER)) {
        return -1;
    }
    return 0;
}

void CChildView::OnDestroy() {
    CWnd::OnDestroy();
}

void CChildView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_viewer.IsWindow()) {
        m_viewer.MoveWindow(0, 0, cx, cy, true);
    }
}

// The viewer covers the whole client area; the view itself draws nothing.
void CChildView::OnPaint() {}

bool CChildView::OpenDocument(QString path) {
    CWaitCursor wait;
    const bool loaded = m_viewer.LoadDocument(path);
    m_viewer.Invalidate(true);
    return loaded;
}
