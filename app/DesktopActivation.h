#pragma once
// The program's presence on the desktop's session bus: it owns its application id there and serves
// org.freedesktop.Application on the path made from that id, so a file manager's "Open with", a
// desktop's launcher and a second start all reach the one running program. Without a session bus
// the program runs on alone.

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <deque>
#include <functional>

class DesktopActivation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        Owned,      // this process serves the id
        HandedOver, // another process holds it and was asked to come forward
        NoBus,      // no session bus: the program runs as it would without one
    };

    // Requests run after the call has been answered, on the window's thread, one after another.
    struct Handlers {
        std::function<void()> activate;
        std::function<void(const QList<QUrl>&)> open;
    };

    DesktopActivation(QDBusConnection bus, QString appId, Handlers handlers);
    ~DesktopActivation() override;

    // Takes the id on the bus; when another process has it, asks that one to come forward instead.
    Claim ClaimId();
    // "org.example.App" is served at "/org/example/App", as the desktop-entry rules have it.
    static QString ObjectPathFor(const QString& appId);

public slots:
    // The interface's own members; platform data (a start-up id) is not used.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter,
                                     const QVariantMap& platformData);

private:
    // The session bus is the user's own, but a bus may admit others: only the user's own
    // processes are heard.
    bool CallerIsOwnUser();
    void Release();
    // Runs after the call is answered. A request that comes while another still runs (a drawing
    // being read waits in a local loop) waits its turn, so every file of several opens in order.
    void Enqueue(std::function<void()> request);
    void RunPending();

    QDBusConnection m_bus;
    QString m_appId;
    Handlers m_handlers;
    bool m_registered = false;
    std::deque<std::function<void()>> m_pending;
    bool m_running = false;
};
