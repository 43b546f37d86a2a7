#include "thumbnail/ThumbnailFile.h"

#include "render/CommandTexts.h"
#include "thumbnail/ThumbnailGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace DrawingViewer {

namespace ThumbnailFile {

namespace {

bool fail(QTemporaryFile& file, QString& error, const QString& path, const QString& reason) {
    error = CommandTexts::tr("%1: cannot be written: %2").arg(path, reason);
    file.remove();
    ThumbnailGuard::forget();
    return false;
}

} // namespace

bool write(const QImage& image, const QString& path, QString& error) {
    const QFileInfo target(path);
    QTemporaryFile file(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!file.open()) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    ThumbnailGuard::removeOnSignal(file.fileName());
    // Small and made once: packed hard, it still takes only a millisecond.
    QImageWriter writer(&file, "png");
    writer.setCompression(90);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        return fail(file, error, path, writer.errorString());
    }
    if (!file.flush()) {
        return fail(file, error, path, file.errorString());
    }
    file.close();
    // Forgotten first: the time limit striking just after the rename must not take the whole
    // thumbnail away with a failure. A failed rename still removes the temporary file.
    ThumbnailGuard::forget();
    // rename() replaces an older thumbnail in one step, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) !=
        0) {
        return fail(file, error, path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace ThumbnailFile

} // namespace DrawingViewer
