#pragma once
// One run of the program inside a test process, set up as main sets it up but with the recording
// stand-in registered in place of the viewer control: the application object, InitInstance, the
// main window's close box, and ExitInstance, each step under the test's control.

#include "app/CDrawletApp.h"
#include "frame/CMainFrame.h"

#include <memory>

namespace test {

// What main does before the application starts, and what a test needs on top: the program's
// resources with the English set chosen, a recent-documents history the desktop allows, OLE able
// to start. Call in each test's init(); registering the stand-in is left to the test.
void PrepareProgram();

class ProgramRun {
public:
    ProgramRun();
    // Whatever the test left open is closed and exited, and the application object goes.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // What the framework's entry does before the message loop: names the application, InitInstance.
    bool Start();
    CDrawletApp& App() { return *m_app; }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    // Closes the main window with its close box, as the user does.
    void Close();
    // ExitInstance (once); returns the exit code.
    int Exit();

private:
    std::unique_ptr<CDrawletApp> m_app;
    bool m_exited = false;
};

} // namespace test
