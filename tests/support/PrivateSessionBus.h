#pragma once
// A session bus of the test's own: a real dbus-daemon started for it, which nothing else knows and
// which ends with the object. It knows the D-Bus services in `serviceDir` only, when one is given.
//
//     test::PrivateSessionBus bus;
//     QVERIFY2(bus.Start(), qPrintable(bus.Error()));
//     qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace test {

class PrivateSessionBus {
public:
    explicit PrivateSessionBus(QString serviceDir = {});
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts the daemon and waits for its address; false with Error() saying why.
    bool Start();
    QString Address() const { return m_address; }
    QString Error() const { return m_error; }

private:
    QString m_serviceDir;
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace test
