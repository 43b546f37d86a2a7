#pragma once
// A started run of the program, driven as a user drives it: commands as the menu sends them, the
// menus as they open, and the modal dialogs a command shows answered.

#include "ProgramRun.h"

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace test {

class ProgramSession : public ProgramRun {
public:
    // Starts the program: the application object and InitInstance; a program that does not start
    // fails the running test.
    ProgramSession();
    // A dialog promised an answer (AnswerNextModal) that never opened fails the running test.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Sends a command as the menu or an accelerator would; the dialogs the test answered before it
    // must have opened by the time it returns.
    void Command(UINT id);
    // Closes the main window and runs ExitInstance now.
    void Quit();

    // The top-level menu whose title (without "&") is `title`, and the submenu below it; a menu not
    // there fails the running test with the titles that are (and gives null).
    QMenu* Menu(const QString& title) const;
    static QMenu* Submenu(QMenu* menu, const QString& title);
    // The menu's items as their update handlers leave them, as the menu is about to open.
    void OpenMenu(QMenu* menu);
};

// Answers the next modal dialog that opens (the one a command is about to show) with `answer`. The
// next ProgramSession::Command fails the test when no dialog opened during it.
void AnswerNextModal(const std::function<void(QWidget*)>& answer);

} // namespace test
