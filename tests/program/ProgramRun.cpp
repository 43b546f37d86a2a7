/*
 * Drives one program run step by step. The constructor creates the application object, Start names
 * it and calls InitInstance, Close closes the main window and flushes deferred deletes, and Exit
 * calls ExitInstance at most once. The destructor repeats Close and Exit, so a test that stops
 * early still ends the program, then flushes deletes left behind once the application object is
 * gone.
 */
#include "ProgramRun.h"

#include "res/DrawletResources.h"

#include "framework/OleControlContainer.h"
#include "framework/RecentDocuments.h"
#include "framework/Resources.h"

#include <QCoreApplication>
#include <QWidget>

namespace test {

void PrepareProgram() {
    RegisterDrawletResources();
    AfxSetResourceLanguage(ResourceLanguage::English);
    AfxSetRecentDocumentsPolicy([] { return true; });
    // Turned off each time, so a test that simulated the failure does not affect the next one.
    AfxSimulateOleInitFailure(false);
}

ProgramRun::ProgramRun() : m_app(std::make_unique<CDrawletApp>()) {}

ProgramRun::~ProgramRun() {
    Close();
    Exit();
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ProgramRun::Start() {
    // The framework's entry names the application from its title string before InitInstance.
    if (m_app->m_pszAppName.isEmpty()) {
        m_app->m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
    return m_app->InitInstance();
}

void ProgramRun::Close() {
    if (CMainFrame* frame = Frame(); frame && frame->GetSafeHwnd()) {
        frame->GetSafeHwnd()->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int ProgramRun::Exit() {
    // Guarded so that the destructor's call after a test's own Exit returns 0 without running
    // ExitInstance again.
    if (m_exited) {
        return 0;
    }
    m_exited = true;
    return m_app->ExitInstance();
}

} // namespace test
