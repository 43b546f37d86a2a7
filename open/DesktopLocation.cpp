#include "DesktopLocation.h"

void OpenDesktopLocation(const QUrl& location, const OpenDocumentFunction& openDocument) {
    if (location.isLocalFile()) {
        // The URI's escapes (%20, %25, UTF-8 bytes) decode to the file's own name.
        OpenChosenFile(location.toLocalFile(), openDocument);
        return;
    }
    // Encoded as sent, so an escape in an address reaches the server unchanged; what is no address at
    // all reaches the viewer as it came, for its message.
    openDocument(location.isValid() ? location.toString(QUrl::FullyEncoded) : location.toString());
}

bool IsOpenableDrop(const QUrl& location) {
    const QString scheme = location.scheme().toLower();
    return location.isValid() &&
           (location.isLocalFile() || scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
