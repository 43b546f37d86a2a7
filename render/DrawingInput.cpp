#include "render/DrawingInput.h"

#include "render/CommandTexts.h"

#include <QFileInfo>
#include <QUrl>

namespace DrawingViewer {

namespace DrawingInput {

QString localPath(const QString& argument) {
    // "a:b.vsd" would parse as a scheme: only what says file: and is no file of that name is a URI.
    if (!argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || QFileInfo::exists(argument)) {
        return argument;
    }
    const QUrl url(argument, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

ImportResult read(const QString& argument, QString& error) {
    const QString path = localPath(argument);
    if (path.isEmpty()) {
        error = CommandTexts::tr("%1: only local files and file:// addresses can be read").arg(argument);
        return {std::nullopt, ImportResult::Failure::NotFound};
    }
    ImportResult imported = DocumentImporter::importFile(path);
    switch (imported.failure) {
    case ImportResult::Failure::None: // a drawing read has a page at least
        break;
    case ImportResult::Failure::NotFound:
        error = CommandTexts::tr("%1: no such file").arg(argument);
        break;
    case ImportResult::Failure::Unreadable:
        error = CommandTexts::tr("%1: the file cannot be read").arg(argument);
        break;
    case ImportResult::Failure::NotADrawing:
        error = CommandTexts::tr("%1: not a Visio drawing, template or stencil").arg(argument);
        break;
    case ImportResult::Failure::Damaged:
        error = CommandTexts::tr("%1: the drawing is damaged and cannot be shown").arg(argument);
        break;
    }
    return imported;
}

} // namespace DrawingInput

} // namespace DrawingViewer
