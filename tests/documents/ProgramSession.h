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
    // Starts the program: the application object and InitInstance.
    ProgramSession() { Start(); }

    // Sends a command as the menu or an accelerator would.
    void Command(UINT id);
    // Closes the main window and runs ExitInstance now.
    void Quit();

    // The top-level menu whose title (without "&") is `title`, and the submenu below it.
    QMenu* Menu(const QString& title) const;
    static QMenu* Submenu(QMenu* menu, const QString& title);
    // The menu's items as their update handlers leave them, as the menu is about to open.
    void OpenMenu(QMenu* menu);
};

// Answers the next modal dialog that opens (the one a command is about to show) with `answer`.
void AnswerNextModal(const std::function<void(QWidget*)>& answer);

} // namespace test
