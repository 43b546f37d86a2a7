#pragma once
// One run of the program inside a test: the application object, InitInstance with the recording
// stand-in of the viewer, and at the end the window's destruction and ExitInstance, as the program
// would go through them. Also answers the modal dialogs a command opens.

#include "app/CDrawletApp.h"
#include "frame/CMainFrame.h"

#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace test {

class ProgramSession {
public:
    // Starts the program: constructs the application object and runs InitInstance.
    ProgramSession();
    // Closes the main window if it is still open and runs ExitInstance.
    ~ProgramSession();

    CDrawletApp& App() { return *m_app; }
    CMainFrame* Frame() const;
    // Sends a command as the menu or an accelerator would.
    void Command(UINT id);
    // Closes the main window and runs ExitInstance now.
    void Exit();

    // The top-level menu whose title (without "&") is `title`, and the submenu below it.
    QMenu* Menu(const QString& title) const;
    static QMenu* Submenu(QMenu* menu, const QString& title);
    // The menu's items as their update handlers leave them, as the menu is about to open.
    void OpenMenu(QMenu* menu);

private:
    std::unique_ptr<CDrawletApp> m_app;
    bool m_exited = false;
};

// Answers the next modal dialog that opens (the one a command is about to show) with `answer`.
void AnswerNextModal(const std::function<void(QWidget*)>& answer);

} // namespace test
