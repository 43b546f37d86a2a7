#pragma once
// Fetches a drawing from an http or https address while the caller waits: a local event loop runs
// that keeps windows painted, so the load call blocks as the host expects; what the user may do
// meanwhile (only cancel) is the caller's to decide. Certificates are checked, at most five
// redirects are followed and never from https to http, the body is capped, and a transfer that
// stalls, or trickles below a floor rate for a whole window of time, is given up.

#include "control/fetch/FetchCancel.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace DrawingViewer {

class UrlFetcher {
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString error; // what went wrong, for the user; empty on success
    };
    // received, total (-1 when unknown)
    using Progress = std::function<void(qint64, qint64)>;

    static constexpr qint64 kMaxBodyBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    // Below this many bytes a second over a whole slow-load window, a transfer ends.
    static constexpr qint64 kFloorBytesPerSecond = 1024;

    // `cancel`, when given, ends the fetch as soon as it is cancelled.
    static Result fetch(const QUrl& url, const Progress& progress = {}, const FetchCancel* cancel = nullptr);

    // How long a transfer may go without receiving anything; 30 s unless a test shortens it.
    static void setStallTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds stallTimeout();
    // How long a transfer may run below the floor rate; 60 s unless a test shortens it.
    static void setSlowLoadWindow(std::chrono::milliseconds window);
    static std::chrono::milliseconds slowLoadWindow();
};

} // namespace DrawingViewer
