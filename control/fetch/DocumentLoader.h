#pragma once
// Turns what the host asks to load — a local path or a file, http or https address — into a
// document, or into the reason it could not be read, phrased for the user.

#include "control/fetch/UrlFetcher.h"
#include "control/import/DocumentImporter.h"

#include <QString>
#include <functional>

namespace DrawingViewer {

namespace DocumentLoader {

struct Outcome {
    std::optional<DrawingDocument> document;
    QString reason;      // why it failed, when it did
    QString displayName; // the path as given, or the address
};

// `cancel` ends a fetch from an address, or the wait for a drawing being read; `reading` is told
// when the reading of a drawing takes long enough to be shown.
Outcome load(const QString& location, const UrlFetcher::Progress& progress = {},
             const FetchCancel* cancel = nullptr, const std::function<void()>& reading = {});
// How `location` is shown to the user: a path as given, an address without the blanks around it.
QString nameOf(const QString& location);

} // namespace DocumentLoader

} // namespace DrawingViewer
