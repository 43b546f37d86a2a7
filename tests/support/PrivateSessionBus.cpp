/*
 * Runs a dbus-daemon of its own for tests. Start writes a session-bus configuration into a
 * temporary folder, launches the daemon in the foreground and reads the address it prints, and the
 * destructor stops the daemon. On failure Start returns false, and m_error explains the cause in
 * most cases.
 */
#include "PrivateSessionBus.h"

#include <QFile>

namespace test {

PrivateSessionBus::PrivateSessionBus(QString serviceDir) : m_serviceDir(std::move(serviceDir)) {}

// Asks the daemon to terminate and waits up to five seconds, then kills it and waits again if it
// has not finished.
PrivateSessionBus::~PrivateSessionBus() {
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

bool PrivateSessionBus::Start() {
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder for the bus: %1").arg(m_folder.errorString());
        return false;
    }
    // Without a service directory the %2 slot stays empty, so the configuration names no service
    // directory.
    const QString services = m_serviceDir.isEmpty()
                                 ? QString()
                                 : QStringLiteral("  <servicedir>%1</servicedir>\n").arg(m_serviceDir);
    const QString config =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:dir=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "%2"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(m_folder.path(), services);
    const QString configPath = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile file(configPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write %1: %2").arg(configPath, file.errorString());
        return false;
    }
    file.close();
    // The daemon's error output goes straight to the test's own, leaving standard output free for
    // the address line.
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --nofork keeps the daemon as the child process this object controls, and --print-address=1
    // writes the bus address to that child's standard output.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=%1").arg(configPath), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10000)) {
        m_error = QStringLiteral("dbus-daemon did not start: %1").arg(m_daemon.errorString());
        return false;
    }
    // Each wait allows up to ten seconds for more output; the loop repeats until a complete line
    // has arrived.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(10000)) {
            m_error = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // An empty address line counts as failure.
    return !m_address.isEmpty();
}

} // namespace test
