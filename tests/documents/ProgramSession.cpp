/*
 * Starts the program for a test, sends command IDs to its main frame, and finds menus by their
 * title as shown without mnemonics or shortcuts. AnswerNextModal queues a polling timer that
 * answers the next modal dialog once a command's own event loop shows it. Because of that, the
 * answer has to be registered before the Command that opens the dialog. After each Command, and
 * when the session is destroyed, any poll still waiting fails the running test and is dropped, so
 * it cannot answer a dialog in a later test.
 */
#include "ProgramSession.h"

#include "framework/CWnd.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace test {

namespace {
// For example, "&Open...\tCtrl+O" becomes "Open...". Callers compare titles in this plain form.
QString plain(QString text) {
    return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

// The polls of AnswerNextModal still waiting for their dialog.
QList<QPointer<QTimer>>& waitingAnswers() {
    // The list is static, so it is shared across sessions and tests. A QPointer turns null once
    // its timer is deleted, so polls that have already finished drop out.
    static QList<QPointer<QTimer>> answers;
    return answers;
}

// Fails the running test when an answered dialog never opened, and stops waiting for it, so that it
// cannot answer a dialog of a later test.
void failUnansweredDialogs(const QString& when) {
    QList<QPointer<QTimer>>& answers = waitingAnswers();
    // This clears entries whose timers are already gone. Only polls still alive mean a dialog
    // never appeared.
    answers.removeAll(nullptr);
    if (answers.isEmpty()) {
        return;
    }
    for (QTimer* poll : answers) {
        poll->stop();
        poll->deleteLater();
    }
    answers.clear();
    // One failure is reported for all the polls still waiting, after they have been stopped.
    QTest::qFail(qPrintable(QStringLiteral("a dialog the test answered never opened (%1)").arg(when)),
                 __FILE__, __LINE__);
}

QStringList menuTitles(const QList<QAction*>& actions) {
    QStringList titles;
    for (QAction* action : actions) {
        if (action->menu()) {
            titles << plain(action->text());
        }
    }
    return titles;
}
} // namespace

ProgramSession::ProgramSession() {
    if (!Start()) {
        QTest::qFail("the program did not start (InitInstance failed)", __FILE__, __LINE__);
    }
}

ProgramSession::~ProgramSession() {
    failUnansweredDialogs(QStringLiteral("by the end of the program's run"));
}

void ProgramSession::Command(UINT id) {
    CMainFrame* frame = Frame();
    if (!frame) {
        QTest::qFail(qPrintable(QStringLiteral("no main window to send command %1 to").arg(id)), __FILE__,
                     __LINE__);
        return;
    }
    // Once OnCommand returns, any modal it opened has closed again, so a poll still waiting at
    // this point found no dialog.
    frame->OnCommand(id);
    failUnansweredDialogs(QStringLiteral("during command %1").arg(id));
}

void ProgramSession::Quit() {
    Close();
    Exit();
}

QMenu* ProgramSession::Menu(const QString& title) const {
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetMenuBar()) {
        QTest::qFail(qPrintable(QStringLiteral("no menu bar to find the menu %1 in").arg(title)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    const QList<QAction*> actions = frame->GetMenuBar()->actions();
    for (QAction* action : actions) {
        if (action->menu() && plain(action->text()) == title) {
            return action->menu();
        }
    }
    // The message lists the titles that do exist, in plain form, to show what the caller could
    // have meant.
    QTest::qFail(qPrintable(QStringLiteral("no menu %1 in the menu bar, only %2")
                                .arg(title, menuTitles(actions).join(QStringLiteral(", ")))),
                 __FILE__, __LINE__);
    return nullptr;
}

QMenu* ProgramSession::Submenu(QMenu* menu, const QString& title) {
    if (!menu) {
        QTest::qFail(qPrintable(QStringLiteral("no menu to find the submenu %1 in").arg(title)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->menu() && plain(action->text()) == title) {
            return action->menu();
        }
    }
    QTest::qFail(
        qPrintable(QStringLiteral("no submenu %1 in %2, only %3")
                       .arg(title, plain(menu->title()), menuTitles(actions).join(QStringLiteral(", ")))),
        __FILE__, __LINE__);
    return nullptr;
}

void ProgramSession::OpenMenu(QMenu* menu) {
    CMainFrame* frame = Frame();
    if (!frame || !menu) {
        QTest::qFail("no main window or no menu to open", __FILE__, __LINE__);
        return;
    }
    frame->OnInitMenuPopup(menu);
}

void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
    // The dialog appears once the command's own event loop runs; poll for it from there.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    waitingAnswers().append(poll);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // The visibility check skips a modal widget that is active but not shown yet.
        if (modal && modal->isVisible()) {
            // The timer is stopped and taken off the list before the answer runs. A failing or
            // re-entrant answer then cannot fire it again, and the later check does not count it
            // as unanswered.
            poll->stop();
            poll->deleteLater();
            waitingAnswers().removeAll(poll);
            answer(modal);
            // A check that failed inside the answer leaves the dialog open: close it, so the
            // command returns and the failure shows.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                // Reject only runs if the dialog is still visible after the answer, for example
                // after a failed check inside it.
                dialog->reject();
            }
        }
    });
    poll->start();
}

} // namespace test
