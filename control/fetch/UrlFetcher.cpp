#include "control/fetch/UrlFetcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace DrawingViewer {

namespace {
std::chrono::milliseconds& configuredStallTimeout() {
    static std::chrono::milliseconds timeout{30000};
    return timeout;
}
} // namespace

void UrlFetcher::setStallTimeout(std::chrono::milliseconds timeout) {
    configuredStallTimeout() = timeout;
}
std::chrono::milliseconds UrlFetcher::stallTimeout() {
    return configuredStallTimeout();
}

UrlFetcher::Result UrlFetcher::fetch(const QUrl& url, const Progress& progress) {
    Result result;
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(static_cast<int>(stallTimeout().count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Drawlet viewer"));

    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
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
                             progress(received, total > 0 ? total : -1);
                         }
                     });
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!tooLarge) {
        result.body += reply->readAll();
    }

    if (tooLarge) {
        result.error = QCoreApplication::translate("UrlFetcher", "The file is larger than %1 MB.")
                           .arg(kMaxBodyBytes / (1024 * 1024));
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        result.error = QCoreApplication::translate("UrlFetcher", "The server stopped sending data.");
    } else if (const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
               status >= 300 && reply->error() != QNetworkReply::TooManyRedirectsError &&
               reply->error() != QNetworkReply::InsecureRedirectError) {
        result.error = QCoreApplication::translate("UrlFetcher", "The server answered %1 %2.")
                           .arg(status)
                           .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
    }
    if (!result.ok) {
        result.body.clear();
    }
    return result;
}

} // namespace DrawingViewer
