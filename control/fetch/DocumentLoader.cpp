/*
 * Decides how to read a location. A name that exists as a file, or that has no scheme longer than
 * one letter, is read as a path. A file: URL is read as its local file, an http or https address
 * is downloaded by UrlFetcher and its bytes are imported, and any other scheme is refused. Each
 * import runs through BackgroundImport::run, and each result becomes an Outcome with a translated
 * reason and the display name from nameOf.
 */
#include "control/fetch/DocumentLoader.h"

#include "control/fetch/BackgroundImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DrawingViewer {

namespace DocumentLoader {

namespace {

// Translation files must use the context "DrawingViewer::DocumentLoader" for these texts to be
// found.
QString tr(const char* text) {
    return QCoreApplication::translate("DrawingViewer::DocumentLoader", text);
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
    // None yields an empty reason; fromImport calls reasonFor only for an import that did not
    // succeed.
    case ImportResult::Failure::None:
        break;
    }
    return {};
}

Outcome fromImport(std::optional<ImportResult> read, const QString& displayName) {
    Outcome outcome;
    outcome.displayName = displayName;
    // BackgroundImport::run returns nullopt when the read was cancelled or dropped.
    if (!read) {
        outcome.reason = tr("Opening the drawing was cancelled.");
        return outcome;
    }
    ImportResult& imported = *read;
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

// Blanks may begin or end a file name, so a file of exactly this name is a path; blanks around an
// address are no part of it.
QString addressSchemeOf(const QString& location) {
    // Existence is tested on the untrimmed text, so " plan.vsd " is read as a path when a file of
    // exactly that name exists.
    if (QFileInfo::exists(QDir::fromNativeSeparators(location))) {
        return {};
    }
    return schemeOf(location.trimmed());
}

} // namespace

QString nameOf(const QString& location) {
    // A path keeps its blanks, while an address is trimmed.
    return addressSchemeOf(location).isEmpty() ? location : location.trimmed();
}

Outcome load(const QString& location, const UrlFetcher::Progress& progress, const FetchCancel* cancel,
             const std::function<void()>& reading) {
    const QString scheme = addressSchemeOf(location);
    const QString name = nameOf(location);
    const auto readFile = [&](const QString& path) {
        return fromImport(
            BackgroundImport::run([path] { return DocumentImporter::importFile(path); }, cancel, reading),
            name);
    };
    if (scheme.isEmpty()) {
        return readFile(QDir::fromNativeSeparators(location));
    }
    // For an address, name is the trimmed location, so the URL is built without the surrounding
    // blanks.
    const QUrl url(name);
    if (scheme == u"file") {
        return readFile(url.toLocalFile());
    }
    if (scheme == u"http" || scheme == u"https") {
        // The download ends before any import starts, and a cancelled or failed fetch is reported
        // with the fetcher's own message.
        UrlFetcher::Result fetched = UrlFetcher::fetch(url, progress, cancel);
        if (!fetched.ok) {
            Outcome outcome;
            outcome.displayName = name;
            outcome.reason = tr("Network error: %1").arg(fetched.error);
            return outcome;
        }
        return fromImport(
            BackgroundImport::run([body = std::move(fetched.body),
                                   path = url.path()] { return DocumentImporter::importBytes(body, path); },
                                  cancel, reading),
            name);
    }
    // Any other scheme, for example "ftp", is refused with a message naming "ftp:".
    Outcome outcome;
    outcome.displayName = name;
    outcome.reason = tr("Addresses of the kind \"%1:\" cannot be opened.").arg(scheme);
    return outcome;
}

} // namespace DocumentLoader

} // namespace DrawingViewer
