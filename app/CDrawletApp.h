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
    void OnAppAbout();
    // Reopens recent file `id` - ID_FILE_MRU_FILE1; an entry that no longer loads leaves the list.
    void OnOpenRecentFile(UINT id);

    DECLARE_MESSAGE_MAP()
};
