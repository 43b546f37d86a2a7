/*
 * Runs a Python script that writes the picture package into a temporary folder and prints its
 * unpacked size. It then times one import by the wall clock and reads how far the process's peak
 * resident memory rose during it.
 */
#include "PictureMeasurement.h"

#include "control/import/DocumentImporter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <variant>

namespace {

qint64 peakBytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is counted in kilobytes, hence the factor of 1024.
    return qint64(usage.ru_maxrss) * 1024;
}

// Every picture decoded, and at least `count` of them.
bool showsPictures(const DrawingViewer::DrawingDocument& document, qsizetype count) {
    // The loop stops with false at the first picture whose image did not decode.
    qsizetype decoded = 0;
    for (const DrawingViewer::DrawingPage& page : document.pages) {
        for (const DrawingViewer::DrawingItem& item : page.items) {
            if (const auto* image = std::get_if<DrawingViewer::DrawingImage>(&item)) {
                if (image->image.isNull()) {
                    return false;
                }
                ++decoded;
            }
        }
    }
    return decoded >= count;
}

} // namespace

PictureMeasurement PictureMeasurement::Of(const QString& sourceDrawing, const QString& sizes) {
    PictureMeasurement m;
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("large-picture.vsdx"));
    QProcess maker;
    maker.start(QStringLiteral("python3"), {QStringLiteral(DRAWLET_BENCH_DIR "/make-picture-drawing.py"),
                                            sourceDrawing, fixture, sizes});
    // Waits up to 120 s. A timeout, a crash or a nonzero exit leaves made false.
    if (!maker.waitForFinished(120000) || maker.exitStatus() != QProcess::NormalExit ||
        maker.exitCode() != 0) {
        return m;
    }
    m.made = true;
    m.unpackedBytes = maker.readAllStandardOutput().trimmed().toLongLong();
    const qint64 peakBefore = peakBytes();
    QElapsedTimer timer;
    timer.start();
    const DrawingViewer::ImportResult result = DrawingViewer::DocumentImporter::importFile(fixture);
    m.importMs = double(timer.nsecsElapsed()) / 1e6;
    // The peak only ever grows, so an import that stays below an earlier peak shows no growth at
    // all.
    m.peakGrowthBytes = peakBytes() - peakBefore;
    // "17,16,10" holds two commas, so three pictures are expected.
    m.imported = result.succeeded() && showsPictures(*result.document, sizes.count(u',') + 1);
    return m;
}
