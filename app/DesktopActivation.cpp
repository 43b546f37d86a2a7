/*
 * Puts the program on the session bus under its application id and serves
 * org.freedesktop.Application at the object path made from that id. ClaimId has to run before any
 * request can arrive; a successful claim sets m_registered, and the destructor's Release undoes
 * it. Activate and Open first check that the caller runs as this user. Each then becomes a closure
 * in m_pending, and a queued RunPending drains that queue on the event loop after the bus call has
 * returned. The closures reach the program only through the Handlers given at construction.
 */
#include "DesktopActivation.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMetaObject>
#include <unistd.h>

namespace {
constexpr const char* kApplicationInterface = "org.freedesktop.Application";
}

DesktopActivation::DesktopActivation(QDBusConnection bus, QString appId, Handlers handlers)
    : m_bus(std::move(bus)), m_appId(std::move(appId)), m_handlers(std::move(handlers)) {}

DesktopActivation::~DesktopActivation() {
    Release();
}

// Traced: "org.example.my-app" becomes "/org.example.my-app", then "/org/example/my-app", then
// "/org/example/my_app". A bus object path allows only letters, digits and underscores between its
// slashes.
QString DesktopActivation::ObjectPathFor(const QString& appId) {
    QString path = QLatin1Char('/') + appId;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

DesktopActivation::Claim DesktopActivation::ClaimId() {
    // Without a connection or a bus daemon to ask, there is nothing to claim.
    if (!m_bus.isConnected() || !m_bus.interface()) {
        return Claim::NoBus;
    }
    const QString path = ObjectPathFor(m_appId);
    // The object is in place before the name, so a call that activated us finds it.
    if (!m_bus.registerObject(path, QString::fromLatin1(kApplicationInterface), this,
                              QDBusConnection::ExportScriptableSlots)) {
        return Claim::NoBus;
    }
    // DontQueueService makes a refused request fail at once instead of waiting for the name.
    // DontAllowReplacement keeps a later start from taking the name away.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_appId, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        return Claim::Owned;
    }
    // The name was not won, so this process stops serving the object again.
    m_bus.unregisterObject(path);
    // No valid reply means the bus daemon did not answer at all, which is treated like having no
    // bus.
    if (!reply.isValid()) {
        return Claim::NoBus;
    }
    QDBusMessage activate = QDBusMessage::createMethodCall(
        m_appId, path, QString::fromLatin1(kApplicationInterface), QStringLiteral("Activate"));
    // Activate takes one dictionary of platform data; an empty one is sent.
    activate << QVariantMap();
    // Waits at most 5000 ms for the holder to answer.
    const QDBusMessage answer = m_bus.call(activate, QDBus::BlockWithGui, 5000);
    // A holder that does not answer is no program that can take us in; we run on our own.
    return answer.type() == QDBusMessage::ReplyMessage ? Claim::HandedOver : Claim::NoBus;
}

void DesktopActivation::Release() {
    // The flag makes a second call, or a call after an unwon claim, do nothing.
    if (!m_registered) {
        return;
    }
    m_registered = false;
    m_bus.unregisterObject(ObjectPathFor(m_appId));
    m_bus.interface()->unregisterService(m_appId);
}

bool DesktopActivation::CallerIsOwnUser() {
    // A call made directly, not arriving from the bus, is let through.
    if (!calledFromDBus()) {
        return true;
    }
    // Asks the bus daemon for the sender's user id. A failed lookup is refused like a foreign
    // user.
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == static_cast<uint>(::getuid())) {
        return true;
    }
    // The caller receives this error in place of the slot's usual empty reply.
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the user's own programs may ask this."));
    return false;
}

void DesktopActivation::Activate(const QVariantMap&) {
    if (!CallerIsOwnUser()) {
        return;
    }
    Enqueue([this] {
        if (m_handlers.activate) {
            m_handlers.activate();
        }
    });
}

void DesktopActivation::Open(const QStringList& uris, const QVariantMap&) {
    if (!CallerIsOwnUser()) {
        return;
    }
    QList<QUrl> locations;
    for (const QString& uri : uris) {
        locations << QUrl(uri);
    }
    // The list is captured by value because the message it came from is gone once the slot
    // returns.
    Enqueue([this, locations] {
        if (m_handlers.open) {
            m_handlers.open(locations);
        }
    });
}

void DesktopActivation::Enqueue(std::function<void()> request) {
    m_pending.push_back(std::move(request));
    // Answered first: what a request shows (a message box, a fetch) must not hold its caller.
    QMetaObject::invokeMethod(this, &DesktopActivation::RunPending, Qt::QueuedConnection);
}

void DesktopActivation::RunPending() {
    // The queued call fires inside a local loop that a running request started, so a drain is
    // already under way; the new request waits until the running one finishes.
    if (m_running) {
        return;
    }
    m_running = true;
    while (!m_pending.empty()) {
        // The request is moved out and popped before it runs, so requests it queues while running
        // go behind it.
        const std::function<void()> request = std::move(m_pending.front());
        m_pending.pop_front();
        request();
    }
    m_running = false;
}

// Answers with an empty reply and does nothing else.
void DesktopActivation::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {
    // The program names no actions in its desktop entry.
}
