#include "CDrawletApp.h"

#include "frame/CMainFrame.h"
#include "res/resource.h"

#include "DrawletIdentity.h"
#include "framework/MessageBox.h"
#include "framework/OleControlContainer.h"

BEGIN_MESSAGE_MAP(CDrawletApp, CWinApp)
END_MESSAGE_MAP()

CDrawletApp::CDrawletApp() {
    // The desktop knows the program by its desktop-file id, in window grouping and recent documents.
    AfxSetAppUserModelID(QStringLiteral(DRAWLET_APP_ID));
}

bool CDrawletApp::InitInstance() {
    // Qt's widgets need no initialisation of common controls.
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK | MB_ICONWARNING);
        return false;
    }
    AfxEnableControlContainer();
    EnableTaskbarInteraction(false);
    SetRegistryKey(QStringLiteral(DRAWLET_MAKER));
    LoadStdProfileSettings(16);

    // The frame deletes itself when its window is destroyed, also when its creation fails.
    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    if (frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
    }
    return true;
}

int CDrawletApp::ExitInstance() {
    AfxOleTerm(false);
    return CWinApp::ExitInstance();
}

CMainFrame* CDrawletApp::GetMainFrame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}
