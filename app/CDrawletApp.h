#pragma once
// The application object: prepares the process, creates the main window, and owns the commands
// that belong to the application as a whole.

#include "framework/CWinApp.h"

class CMainFrame;

class CDrawletApp : public CWinApp {
public:
    CDrawletApp();

    bool InitInstance() override;
    int ExitInstance() override;

    CMainFrame* GetMainFrame() const;

protected:
    DECLARE_MESSAGE_MAP()
};
