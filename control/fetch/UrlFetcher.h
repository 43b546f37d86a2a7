#pragma once
// Fetches a drawing from an http or https address while the caller waits: a local event loop runs
// that repaints windows but refuses user input, so the load call blocks as the host expects.
// Certificates are checked, at most five redirects are followed and never from https to http, the
// body is capped and a transfer that stalls is given up.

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

    static Result fetch(const QUrl& url, const Progress& progress = {});

    // How long a transfer may go without receiving anything; 30 s unless a test shortens it.
    static void setStallTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds stallTimeout();
};

} // namespace DrawingViewer
