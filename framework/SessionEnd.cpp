#include "SessionEnd.h"

#include "CWinApp.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// SIGTERM reaches the event loop through a socket pair: the handler only writes a byte.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}
} // namespace

SessionEnd::SessionEnd(CWinApp& app, ProcessEnd endProcess)
    : m_app(app), m_endProcess(std::move(endProcess)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) == 0) {
        m_termNotifier = std::make_unique<QSocketNotifier>(terminationPipe[0], QSocketNotifier::Read);
        connect(m_termNotifier.get(), &QSocketNotifier::activated, this, [this] { end(); });
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        m_termActionInstalled = ::sigaction(SIGTERM, &action, &m_previousTermAction) == 0;
    }
    // The commit request comes before the user has the last word on the log-off: the program saves
    // and agrees, and keeps running.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!m_app.QueryEndSession()) {
            manager.cancel();
        }
    });
    // Qt's own answer to the order to quit would close every window, and the windows would save what
    // they save at their destruction; the session's end destroys none.
    qGuiApp->installEventFilter(this);
}

SessionEnd::~SessionEnd() {
    if (m_termActionInstalled) {
        ::sigaction(SIGTERM, &m_previousTermAction, nullptr);
    }
    m_termNotifier.reset();
    for (int& fd : terminationPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::Quit) {
        end();
        return true;
    }
    return false;
}

void SessionEnd::end() {
    m_endProcess(m_app.EndSession());
}
