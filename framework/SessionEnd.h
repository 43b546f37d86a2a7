#pragma once
// The end of the desktop session, as the program hears of it. The session manager first asks the
// program to commit its data; the user may still cancel the log-off after that, and the program
// goes on. The session ends with the session manager's order to quit (a Quit event sent to the
// application) or with SIGTERM: then the application's session end runs and the process ends,
// without any window being destroyed.

#include <QObject>
#include <csignal>
#include <functional>
#include <memory>

class CWinApp;
class QSocketNotifier;

class SessionEnd : public QObject {
public:
    // Ends the process with the exit code given.
    using ProcessEnd = std::function<void(int exitCode)>;

    // Watches the session for `app` until destroyed. One watcher at a time: it owns SIGTERM.
    SessionEnd(CWinApp& app, ProcessEnd endProcess);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    CWinApp& m_app;
    ProcessEnd m_endProcess;
    std::unique_ptr<QSocketNotifier> m_termNotifier;
    struct sigaction m_previousTermAction = {};
    bool m_termActionInstalled = false;
};
