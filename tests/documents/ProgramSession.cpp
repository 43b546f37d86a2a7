#include "ProgramSession.h"

#include "framework/CWnd.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace test {

namespace {
QString plain(QString text) {
    return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}
} // namespace

void ProgramSession::Command(UINT id) {
    if (CMainFrame* frame = Frame()) {
        frame->OnCommand(id);
    }
}

void ProgramSession::Quit() {
    Close();
    Exit();
}

QMenu* ProgramSession::Menu(const QString& title) const {
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetMenuBar()) {
        return nullptr;
    }
    for (QAction* action : frame->GetMenuBar()->actions()) {
        if (action->menu() && plain(action->text()) == title) {
            return action->menu();
        }
    }
    return nullptr;
}

QMenu* ProgramSession::Submenu(QMenu* menu, const QString& title) {
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->menu() && plain(action->text()) == title) {
            return action->menu();
        }
    }
    return nullptr;
}

void ProgramSession::OpenMenu(QMenu* menu) {
    if (CMainFrame* frame = Frame(); frame && menu) {
        frame->OnInitMenuPopup(menu);
    }
}

void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
    // The dialog appears once the command's own event loop runs; poll for it from there.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
            // A check that failed inside the answer leaves the dialog open: close it, so the
            // command returns and the failure shows.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        }
    });
    poll->start();
}

} // namespace test
