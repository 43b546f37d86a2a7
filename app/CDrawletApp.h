#pragma once
// The application object: prepares the process, creates the main window, and owns the commands
// that belong to the application as a whole.

#include "framework/CWinApp.h"

#include <QList>
#include <QUrl>
#include <memory>

class CMainFrame;
class DesktopActivation;

class CDrawletApp : public CWinApp {
public:
    CDrawletApp();
    ~CDrawletApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    CMainFrame* GetMainFrame() const;

    // The desktop's requests (its Open and Activate): each file or address opens in turn as File >
    // Open or Open URL opens it, an error shown as a command's; the window comes forward.
    void OpenFromDesktop(const QList<QUrl>& locations);
    void ActivateFromDesktop();

protected:
    void OnAppAbout();
    // Reopens recent file `id` - ID_FILE_MRU_FILE1; an entry that no longer loads leaves the list.
    void OnOpenRecentFile(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<DesktopActivation> m_desktop;
};
