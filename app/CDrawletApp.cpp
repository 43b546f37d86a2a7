#include "CDrawletApp.h"

#include "DesktopActivation.h"

#include "about/CAboutDlg.h"
#include "frame/CMainFrame.h"
#include "res/resource.h"

#include "DrawletIdentity.h"
#include "framework/CRecentFileList.h"
#include "framework/HandlerBoundary.h"
#include "framework/MessageBox.h"
#include "framework/OleControlContainer.h"
#include "framework/OleException.h"

BEGIN_MESSAGE_MAP(CDrawletApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CDrawletApp::CDrawletApp() {
    // The desktop knows the program by its desktop-file id, in window grouping and recent documents.
    AfxSetAppUserModelID(QStringLiteral(DRAWLET_APP_ID));
}

CDrawletApp::~CDrawletApp() = default;

bool CDrawletApp::InitInstance() {
    // Qt's widgets need no initialisation of common controls.
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK | MB_ICONWARNING);
        return false;
    }
    AfxEnableControlContainer();
    EnableTaskbarInteraction(false);
    // One program per user: a start while another runs brings that one forward and ends here,
    // before the profile is read, so it writes nothing back.
    m_desktop = std::make_unique<DesktopActivation>(
        QDBusConnection::sessionBus(), QStringLiteral(DRAWLET_APP_ID),
        DesktopActivation::Handlers{[this] { ActivateFromDesktop(); },
                                    [this](const QList<QUrl>& locations) { OpenFromDesktop(locations); }});
    if (m_desktop->ClaimId() == DesktopActivation::Claim::HandedOver) {
        m_desktop.reset();
        return false;
    }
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
    // The id goes first, so a start from now on finds no program on its way out.
    m_desktop.reset();
    AfxOleTerm(false);
    return CWinApp::ExitInstance();
}

CMainFrame* CDrawletApp::GetMainFrame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

void CDrawletApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CDrawletApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList) {
        return;
    }
    const int index = static_cast<int>(id) - static_cast<int>(ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize()) {
        AfxThrowInvalidArgException();
    }
    const QString path = (*m_pRecentFileList)[index];
    CMainFrame* frame = GetMainFrame();
    if (frame && !frame->GetView().OpenDocument(path)) {
        m_pRecentFileList->Remove(index);
    }
}

void CDrawletApp::ActivateFromDesktop() {
    if (CMainFrame* frame = GetMainFrame()) {
        frame->BringToFront();
    }
}

void CDrawletApp::OpenFromDesktop(const QList<QUrl>& locations) {
    ActivateFromDesktop();
    for (const QUrl& location : locations) {
        // Looked up each time: an error's message box runs the loop, in which the window may close.
        CMainFrame* frame = GetMainFrame();
        if (!frame || !frame->GetSafeHwnd()) {
            return;
        }
        AfxCallHandler(HandlerKind::Command, [&] { frame->GetView().OpenLocation(location); });
    }
}
