#include "render/PngPage.h"

#include "render/CommandTexts.h"

#include <QImageWriter>
#include <QSaveFile>

namespace DrawingViewer {

namespace PngPage {

namespace {
// QImageWriter's scale: 0 stores, 100 packs hardest; Qt maps it onto zlib's levels 0 to 9, this
// onto 3: as quick as level 1, a little smaller.
constexpr int kCompression = 40;
} // namespace

bool write(const QImage& image, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    // Paper is opaque: three bytes a pixel instead of four, and the encoder's quick path.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&file, "png");
    writer.setCompression(kCompression);
    if (!writer.write(opaque)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, writer.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace PngPage

} // namespace DrawingViewer
