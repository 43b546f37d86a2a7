/*
 * Runs one HTTP GET in a local QEventLoop until the reply finishes. A cancel, a rate check against
 * the floor, a declared Content-Length over kMaxBodyBytes, or a running body over that cap may
 * abort the reply first, and each sets its own flag. After the loop, the flags, the reply's error
 * and its status are examined in a fixed order to choose one message. The stall timeout and
 * slow-load window are process-wide values held in function-local statics and read when a fetch
 * starts.
 */
#include "control/fetch/UrlFetcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>

namespace DrawingViewer {

namespace {
// A new value applies only to fetches started after it is set.
std::chrono::milliseconds& configuredStallTimeout() {
    static std::chrono::milliseconds timeout{30000};
    return timeout;
}
std::chrono::milliseconds& configuredSlowLoadWindow() {
    static std::chrono::milliseconds window{60000};
    return window;
}

// Watches the bytes a transfer receives: true once a whole window has gone by in which fewer came
// than the floor rate asks for.
class RateFloor {
public:
    explicit RateFloor(std::chrono::milliseconds window) : m_window(window) { m_clock.start(); }
    // The front sample is kept as the newest one that lies at least a window back. Until a whole
    // window has passed since it, the rate is not judged.
    bool tooSlow(qint64 receivedSoFar) {
        const qint64 now = m_clock.elapsed();
        m_samples.push_back({now, receivedSoFar});
        // The size > 1 guard always keeps at least one sample to compare against.
        while (m_samples.size() > 1 && now - m_samples[1].at >= m_window.count()) {
            m_samples.pop_front();
        }
        const Sample& oldest = m_samples.front();
        if (now - oldest.at < m_window.count()) {
            return false;
        }
        // With a 60000 ms window and 40000 bytes since the oldest sample, needed is 1024 × 60000 /
        // 1000 = 61440, so the transfer is too slow.
        const qint64 needed = UrlFetcher::kFloorBytesPerSecond * (now - oldest.at) / 1000;
        return receivedSoFar - oldest.bytes < needed;
    }

private:
    struct Sample {
        qint64 at;
        qint64 bytes;
    };
    std::chrono::milliseconds m_window;
    QElapsedTimer m_clock;
    // The first window counts from construction, starting at zero bytes.
    std::deque<Sample> m_samples{{0, 0}};
};
} // namespace

void UrlFetcher::setStallTimeout(std::chrono::milliseconds timeout) {
    configuredStallTimeout() = timeout;
}
std::chrono::milliseconds UrlFetcher::stallTimeout() {
    return configuredStallTimeout();
}
void UrlFetcher::setSlowLoadWindow(std::chrono::milliseconds window) {
    configuredSlowLoadWindow() = window;
}
std::chrono::milliseconds UrlFetcher::slowLoadWindow() {
    return configuredSlowLoadWindow();
}

UrlFetcher::Result UrlFetcher::fetch(const QUrl& url, const Progress& progress, const FetchCancel* cancel) {
    Result result;
    // Once already cancelled, no request is made.
    if (cancel && cancel->isCancelled()) {
        result.error = QCoreApplication::translate("UrlFetcher", "The download was cancelled.");
        return result;
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    // This policy refuses any redirect from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // A transfer idle for this many milliseconds is aborted by Qt, and it is reported below as the
    // server having stopped sending.
    request.setTransferTimeout(static_cast<int>(stallTimeout().count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Drawlet viewer"));

    // The reply is declared after the manager, so it is destroyed before the manager.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    bool tooLarge = false;
    bool cancelled = false;
    bool tooSlow = false;
    if (cancel) {
        QObject::connect(cancel, &FetchCancel::cancelled, &loop, [&] {
            cancelled = true;
            reply->abort();
        });
    }
    RateFloor floor(slowLoadWindow());
    QTimer rateCheck;
    QObject::connect(&rateCheck, &QTimer::timeout, &loop, [&] {
        // The count includes bytes still buffered in the reply as well as those already read.
        if (floor.tooSlow(result.body.size() + reply->bytesAvailable())) {
            tooSlow = true;
            reply->abort();
        }
    });
    // The check runs every tenth of the window, clamped to 10–1000 ms: a 60000 ms window gives
    // 1000 ms, and a 50 ms window gives 10 ms.
    rateCheck.start(std::clamp<qint64>(slowLoadWindow().count() / 10, 10, 1000));
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the cap aborts before the body is read; without the header, only
        // the running size check applies.
        if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        result.body += reply->readAll();
        if (result.body.size() > kMaxBodyBytes) {
            tooLarge = true;
            result.body.clear();
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         if (progress) {
                             // A total of zero or less is reported as -1, meaning unknown.
                             progress(received, total > 0 ? total : -1);
                         }
                     });
    // A reply that has already finished would not signal finished again, and the loop would never
    // quit.
    if (!reply->isFinished()) {
        loop.exec();
    }
    rateCheck.stop();
    if (!tooLarge && !cancelled && !tooSlow) {
        // This collects bytes that arrived after the last readyRead.
        result.body += reply->readAll();
    }

    // The code's own flags are tested first because its aborts also leave the reply with
    // OperationCanceledError, which would otherwise read as a stall.
    if (cancelled) {
        result.error = QCoreApplication::translate("UrlFetcher", "The download was cancelled.");
    } else if (tooSlow) {
        result.error = QCoreApplication::translate("UrlFetcher", "The server sends the drawing too slowly.");
    } else if (tooLarge) {
        result.error = QCoreApplication::translate("UrlFetcher", "The file is larger than %1 MB.")
                           .arg(kMaxBodyBytes / (1024 * 1024));
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        result.error = QCoreApplication::translate("UrlFetcher", "The server stopped sending data.");
    } else if (const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
               status >= 300 && reply->error() != QNetworkReply::TooManyRedirectsError &&
               reply->error() != QNetworkReply::InsecureRedirectError) {
        // This message is used for a status of 300 or more, such as "404 Not Found". It is not
        // used when the redirect limit or an insecure redirect ended the transfer; those fall to
        // errorString.
        result.error = QCoreApplication::translate("UrlFetcher", "The server answered %1 %2.")
                           .arg(status)
                           .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
    }
    if (!result.ok) {
        // The caller never receives a partial body with a failure.
        result.body.clear();
    }
    return result;
}

} // namespace DrawingViewer
