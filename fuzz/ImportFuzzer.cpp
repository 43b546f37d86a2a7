// libFuzzer target over the drawing import and the path-data parser: the bytes go to libvisio through
// our importer (as a drawing, or first as a stencil when their length is odd, so both parses are
// reached from every seed), then the first page of whatever model comes out is painted. The same
// bytes go to the metafile player, as a metafile and as an embedded object with a metafile preview.

#include "control/import/DocumentImporter.h"
#include "control/import/SvgPathData.h"
#include "control/metafile/EnhancedMetafile.h"
#include "control/metafile/MetafilePicture.h"
#include "control/metafile/OlePreview.h"
#include "control/paint/PageImage.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

namespace {
// Small enough that painting stays cheap next to parsing, large enough to reach every painter path.
constexpr double kPageSidePixels = 256.0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Painting text needs fonts, hence a GUI application. It gets arguments of its own, since Qt would
    // take its options out of libFuzzer's, and is never destroyed: libFuzzer ends the process through
    // exit(), after Qt's own globals may be gone.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QGuiApplication(qtArgc, qtArgv);
    // The first text painted loads the font configuration, which takes seconds under the sanitizers;
    // done here, it is not charged to the first input's time limit.
    QImage warmUp(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter(&warmUp).drawText(QPointF(4, 32), QStringLiteral("Drawlet"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The arrowhead outlines libvisio hands over are SVG path data from the file.
    parseSvgPathData(QString::fromLatin1(bytes.left(4096)));
    MetafilePicture::fromWmf(bytes);
    EnhancedMetafile::toPicture(bytes);
    if (const std::optional<QByteArray> preview = OlePreview::metafileOf(bytes)) {
        MetafilePicture::fromWmf(*preview);
    }

    const QString name = size % 2 == 1 ? QStringLiteral("fuzz.vss") : QStringLiteral("fuzz.vsd");
    const ImportResult imported = DocumentImporter::importBytes(bytes, name);
    if (!imported.succeeded()) {
        return 0;
    }
    const DrawingPage& page = imported.document->pages.front();
    const double longest = std::max(page.sizeInches.width(), page.sizeInches.height());
    PagePainter painter;
    PageImage::render(painter, page, kPageSidePixels / longest);
    return 0;
}
