#include "control/fetch/DocumentLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DrawingViewer {

namespace DocumentLoader {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DocumentLoader", text);
}

QString reasonFor(ImportResult::Failure failure) {
    switch (failure) {
    case ImportResult::Failure::NotFound:
        return tr("The file was not found.");
    case ImportResult::Failure::Unreadable:
        return tr("The file cannot be read.");
    case ImportResult::Failure::NotADrawing:
        return tr("The file is not a Visio drawing.");
    case ImportResult::Failure::Damaged:
        return tr("The drawing is damaged or uses a form this viewer cannot read.");
    case ImportResult::Failure::None:
        break;
    }
    return {};
}

Outcome fromImport(ImportResult imported, const QString& displayName) {
    Outcome outcome;
    outcome.displayName = displayName;
    if (imported.succeeded()) {
        outcome.document = std::move(imported.document);
    } else {
        outcome.reason = reasonFor(imported.failure);
    }
    return outcome;
}

// A Windows drive path ("C:\...") has a one-letter "scheme" that is no scheme.
QString schemeOf(const QString& location) {
    const QUrl url(location, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && scheme.size() > 1 ? scheme : QString();
}

} // namespace

bool isRemote(const QString& location) {
    const QString scheme = schemeOf(location.trimmed());
    return scheme == u"http" || scheme == u"https";
}

Outcome load(const QString& location, const UrlFetcher::Progress& progress) {
    const QString trimmed = location.trimmed();
    const QString scheme = schemeOf(trimmed);
    if (scheme.isEmpty()) {
        return fromImport(DocumentImporter::importFile(QDir::fromNativeSeparators(trimmed)), trimmed);
    }
    const QUrl url(trimmed);
    if (scheme == u"file") {
        return fromImport(DocumentImporter::importFile(url.toLocalFile()), url.toLocalFile());
    }
    if (scheme == u"http" || scheme == u"https") {
        UrlFetcher::Result fetched = UrlFetcher::fetch(url, progress);
        if (!fetched.ok) {
            Outcome outcome;
            outcome.displayName = trimmed;
            outcome.reason = tr("Network error: %1").arg(fetched.error);
            return outcome;
        }
        return fromImport(DocumentImporter::importBytes(fetched.body, url.path()), trimmed);
    }
    Outcome outcome;
    outcome.displayName = trimmed;
    outcome.reason = tr("Addresses of the kind \"%1:\" cannot be opened.").arg(scheme);
    return outcome;
}

} // namespace DocumentLoader

} // namespace DrawingViewer
