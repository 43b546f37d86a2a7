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
    return qint64(usage.ru_maxrss) * 1024;
}

bool showsPicture(const DrawingViewer::DrawingDocument& document) {
    for (const DrawingViewer::DrawingPage& page : document.pages) {
        for (const DrawingViewer::DrawingItem& item : page.items) {
            if (const auto* image = std::get_if<DrawingViewer::DrawingImage>(&item);
                image && !image->image.isNull()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

PictureMeasurement PictureMeasurement::Of(const QString& sourceDrawing, double megabytes) {
    PictureMeasurement m;
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("large-picture.vsdx"));
    QProcess maker;
    maker.start(QStringLiteral("python3"), {QStringLiteral(DRAWLET_BENCH_DIR "/make-picture-drawing.py"),
                                            sourceDrawing, fixture, QString::number(megabytes)});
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
    m.peakGrowthBytes = peakBytes() - peakBefore;
    m.imported = result.succeeded() && showsPicture(*result.document);
    return m;
}
