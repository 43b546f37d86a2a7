// drawlet-bench [CORPUS_DIR] [--repeat N]: for every drawing in the corpus, our import against
// libvisio's own parse into librevenge's SVG generator, the shares of it that read the drawing's
// content (layers, shape data, links, comments) and resolve its theme, the first paint at fit-page
// zoom (whole, and the first frame the view shows of a page that builds up), the first paint at 400 %
// after it (zooming in), a repaint at 400 % into a 1920 x 1080 image, a repaint after a jump to
// another place at 100 % and 400 %, the strip one scroll step uncovers at 400 %, and the model's
// memory; then the medians against the targets and the process's peak memory (times are CPU time
// unless --wall). Before the corpus, the import of packages of large uncompressed bitmaps (one of
// 20 MB, nine of 75 MB), by the wall clock, and how far each raised the peak memory of a process of
// its own. Run by hand through scripts/bench.sh, in a Release build.

#include "FileMeasurement.h"
#include "MedianTimer.h"
#include "PictureMeasurement.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

// Each summary line prints "met" or "MISSED" against one of these targets.
constexpr double kImportRatioTarget = 1.3;
constexpr double kContentShareTarget = 0.10; // of the import without the content
constexpr double kRepaintTargetMs = 16.0;
constexpr double kFirstFrameTargetMs = 100.0;
constexpr double kMemoryRatioTarget = 5.0;
constexpr double kThemeShareTarget = 0.05; // of the import time of the drawings that have a theme
// Files of at most this size, 102400 bytes, are left out of the worst memory ratio.
constexpr qint64 kMemoryTargetFromBytes = 100 * 1024;
constexpr double kImportTargetMs = 1500.0;
constexpr double kPictureImportTargetMs = 3000.0;
constexpr double kPicturePeakRatioTarget = 2.0;
// The pictures' sizes in megabytes: one of 20, and 75 in all as a real drawing of scanned plans holds.
const char* const kPictureSizes[] = {"20", "17,16,10,7,7,6,5,4,3"};
// The drawing the large pictures are added to: one page, a few shapes.
const char* const kPictureSource = "libvisio-blue-box.vsdx";

// Sorts a copy of the values. An even count averages the two middle values, so {1,3,5,7} gives
// (3+5)/2 = 4. An empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// A width of 0 pads nothing, which is how the summary lines use it.
QString fixed(double value, int width, int decimals = 2) {
    return QString::number(value, 'f', decimals).rightJustified(width);
}

bool isDrawingName(const QString& name) {
    static const QStringList suffixes{QStringLiteral("vsd"),  QStringLiteral("vsdx"), QStringLiteral("vsdm"),
                                      QStringLiteral("vdx"),  QStringLiteral("vst"),  QStringLiteral("vstx"),
                                      QStringLiteral("vstm"), QStringLiteral("vss"),  QStringLiteral("vssx"),
                                      QStringLiteral("vssm"), QStringLiteral("vsx"),  QStringLiteral("vtx")};
    // The suffix is the text after the last dot and is compared lowercased, so "Plan.VSDX" counts.
    return suffixes.contains(QFileInfo(name).suffix().toLower());
}

void reportPicture(QTextStream& out, const QString& corpus, const QString& sizes) {
    const PictureMeasurement picture =
        PictureMeasurement::Of(QDir(corpus).filePath(QString::fromLatin1(kPictureSource)), sizes);
    if (!picture.made) {
        out << "large pictures: the fixture could not be made from " << kPictureSource << "\n";
        return;
    }
    // The divisor is at least 1 byte, so an unpacked size of 0 cannot divide by zero. Growth of 30
    // MB over 20 MB unpacked gives 1.5, which meets the target of 2.
    const double peakRatio =
        double(picture.peakGrowthBytes) / double(std::max<qint64>(picture.unpackedBytes, 1));
    out << "large pictures of " << sizes << " MB (" << fixed(picture.unpackedBytes / 1048576.0, 0, 1)
        << " MB unpacked): " << (picture.imported ? "" : "NOT DRAWN, ") << "import "
        << fixed(picture.importMs, 0, 0) << " ms by the wall clock (target <= " << kPictureImportTargetMs
        << ") " << (picture.importMs <= kPictureImportTargetMs ? "met" : "MISSED") << ", peak memory up "
        << fixed(picture.peakGrowthBytes / 1048576.0, 0, 1) << " MB, " << fixed(peakRatio, 0)
        << " x unpacked (target < " << kPicturePeakRatioTarget << ") "
        << (peakRatio < kPicturePeakRatioTarget ? "met" : "MISSED") << "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    // Painting then needs no display unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("CORPUS_DIR"), QStringLiteral("The folder of drawings."));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("Runs per measurement."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(repeatOption);
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Measure only the files whose name holds TEXT."),
                                        QStringLiteral("TEXT"));
    parser.addOption(onlyOption);
    const QCommandLineOption wallOption(QStringLiteral("wall"),
                                        QStringLiteral("Time by the wall clock instead of CPU time."));
    parser.addOption(wallOption);
    const QCommandLineOption pictureOption(
        QStringLiteral("picture"), QStringLiteral("Measure only a package of pictures of these sizes in MB."),
        QStringLiteral("MB,MB..."));
    parser.addOption(pictureOption);
    parser.process(app);
    // Without a positional argument, the folder fixed at build time is used.
    const QString corpus = parser.positionalArguments().value(0, QStringLiteral(DRAWLET_CORPUS_DIR));
    // A repeat value that is not a number reads as 0 and is raised to one run.
    const int repeats = std::max(1, parser.value(repeatOption).toInt());
    // Set before any measurement, because every later timing reads this clock.
    MedianTimer::Use(parser.isSet(wallOption) ? MedianTimer::Clock::Wall : MedianTimer::Clock::ProcessCpu);

    QTextStream out(stdout);
    // The mode the parent's child processes run in: they measure one package, print one line and
    // exit.
    if (parser.isSet(pictureOption)) {
        reportPicture(out, corpus, parser.value(pictureOption));
        return 0;
    }
    // Each in a process of its own, whose peak memory is the import's alone.
    if (!parser.isSet(onlyOption)) {
        // Skipped under --only, where just the chosen files are of interest.
        for (const char* sizes : kPictureSizes) {
            QProcess measurement;
            measurement.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Runs this same program again. Its error output passes straight through, and its
            // standard output is copied into ours.
            measurement.start(QCoreApplication::applicationFilePath(),
                              {corpus, QStringLiteral("--picture"), QString::fromLatin1(sizes)});
            measurement.waitForFinished(300000);
            out << measurement.readAllStandardOutput();
        }
        // Puts the picture lines out before the table starts.
        out.flush();
    }
    out << "times in ms, the median of " << repeats << " runs, by "
        << (parser.isSet(wallOption) ? "the wall clock" : "the process's CPU time") << "\n";
    QDir dir(corpus);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A negative width left-aligns the file name in 52 columns. The other widths match the fields
    // of each row below.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15\n")
               .arg(QStringLiteral("file"), -52)
               .arg(QStringLiteral("KB"), 7)
               .arg(QStringLiteral("pages"), 5)
               .arg(QStringLiteral("import"), 8)
               .arg(QStringLiteral("floor"), 8)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("paint"), 8)
               .arg(QStringLiteral("frame"), 8)
               .arg(QStringLiteral("zoom-in"), 8)
               .arg(QStringLiteral("400%"), 8)
               .arg(QStringLiteral("jump100%"), 8)
               .arg(QStringLiteral("jump400%"), 8)
               .arg(QStringLiteral("step"), 8)
               .arg(QStringLiteral("model/file"), 10)
               .arg(QStringLiteral("content+%"), 9);
    out.flush();

    std::vector<double> imports, floors, ratios, paints, zoomIns, repaints, contentShares;
    double contentTotal = 0.0;
    double withoutContentTotal = 0.0;
    double worstContentShare = 0.0;
    QString worstContentName;
    double worstRepaint = 0.0;
    double worstZoomIn = 0.0;
    double worstFrame = 0.0;
    double worstMemoryRatio = 0.0;
    double worstImport = 0.0;
    QString worstImportName;
    QString worstRepaintName, worstZoomInName, worstMemoryName, worstFrameName, worstThemeName;
    double themedImportMs = 0.0, themeMs = 0.0, worstThemeShare = 0.0;
    for (const QString& name : names) {
        // An empty --only value is contained in every name, so every drawing passes.
        if (!isDrawingName(name) || !name.contains(parser.value(onlyOption))) {
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const FileMeasurement m = FileMeasurement::Of(name, file.readAll(), repeats);
        const double ratio = m.floorMs > 0.0 ? m.importMs / m.floorMs : 0.0;
        const double memoryRatio = m.fileBytes > 0 ? double(m.modelBytes) / double(m.fileBytes) : 0.0;
        // The import before the content was read is the import less its content.
        const double withoutContent = m.importMs - m.contentMs;
        // An import of 110 ms with 10 ms of content gives 100 ms without it and a share of 0.10,
        // exactly the target.
        const double contentShare = withoutContent > 0.0 ? m.contentMs / withoutContent : 0.0;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15\n")
                   .arg(name.left(52), -52)
                   .arg(fixed(m.fileBytes / 1024.0, 7, 0))
                   .arg(m.imported ? QString::number(m.pages) : QStringLiteral("fail"), 5)
                   .arg(fixed(m.importMs, 8), fixed(m.floorMs, 8), fixed(ratio, 6))
                   .arg(fixed(m.firstPaintMs, 8), fixed(m.firstFrameMs, 8), fixed(m.zoomInMs, 8))
                   .arg(fixed(m.repaintMs, 8))
                   .arg(fixed(m.scrolled100Ms, 8), fixed(m.scrolled400Ms, 8), fixed(m.scrollStepMs, 8))
                   .arg(m.imported ? fixed(memoryRatio, 10) : QString(10, u' '))
                   .arg(m.imported ? fixed(100.0 * contentShare, 9, 1) : QString(9, u' '));
        out.flush();
        // Failed imports, and files whose content time is not below the import time, are left out
        // of the content figures.
        if (m.imported && withoutContent > 0.0) {
            contentShares.push_back(contentShare);
            contentTotal += m.contentMs;
            withoutContentTotal += withoutContent;
            // Files that import in under 10 ms measure mostly noise.
            if (withoutContent >= 10.0 && contentShare > worstContentShare) {
                worstContentShare = contentShare;
                worstContentName = name;
            }
        }
        // Import and floor times are gathered for failed imports too.
        imports.push_back(m.importMs);
        if (m.importMs > worstImport) {
            worstImport = m.importMs;
            worstImportName = name;
        }
        // A theme time above 0.01 ms marks a drawing as having a theme.
        if (m.themeMs > 0.01 && m.importMs > 0.0) {
            themedImportMs += m.importMs;
            themeMs += m.themeMs;
            if (m.themeMs / m.importMs > worstThemeShare) {
                worstThemeShare = m.themeMs / m.importMs;
                worstThemeName = name;
            }
        }
        floors.push_back(m.floorMs);
        if (m.floorMs > 0.0) {
            ratios.push_back(ratio);
        }
        // A failed import has no pages, so its paint figures stay 0 and are left out from here on.
        if (!m.imported) {
            continue;
        }
        paints.push_back(m.firstPaintMs);
        zoomIns.push_back(m.zoomInMs);
        repaints.push_back(m.repaintMs);
        if (m.firstFrameMs > worstFrame) {
            worstFrame = m.firstFrameMs;
            worstFrameName = name;
        }
        if (m.zoomInMs > worstZoomIn) {
            worstZoomIn = m.zoomInMs;
            worstZoomInName = name;
        }
        if (m.repaintMs > worstRepaint) {
            worstRepaint = m.repaintMs;
            worstRepaintName = name;
        }
        // The memory ratio is judged only for files over kMemoryTargetFromBytes.
        if (m.fileBytes > kMemoryTargetFromBytes && memoryRatio > worstMemoryRatio) {
            worstMemoryRatio = memoryRatio;
            worstMemoryName = name;
        }
    }

    // The target is judged on the median of the files' own ratios. The ratio of the medians
    // printed beside it is for comparison only.
    const double ratioMedian = median(ratios);
    out << "\nmedians (ms): import " << fixed(median(imports), 0) << ", floor " << fixed(median(floors), 0)
        << ", first paint " << fixed(median(paints), 0) << ", zooming in to 400 % "
        << fixed(median(zoomIns), 0) << ", repaint at 400 % " << fixed(median(repaints), 0) << "\n";
    out << "import / floor: median of the files' ratios " << fixed(ratioMedian, 0)
        << ", ratio of the medians "
        << fixed(median(floors) > 0.0 ? median(imports) / median(floors) : 0.0, 0)
        << "  (target <= " << kImportRatioTarget << ") "
        << (ratioMedian <= kImportRatioTarget ? "met" : "MISSED") << "\n";
    out << "slowest import: " << fixed(worstImport, 0) << " ms, " << worstImportName
        << "  (target <= " << kImportTargetMs << " ms) "
        << (worstImport <= kImportTargetMs ? "met" : "MISSED") << "\n";
    // The totals weight each file by its import time, and the target is judged on them. The median
    // and the largest share are only shown.
    const double contentShareTotal = withoutContentTotal > 0.0 ? contentTotal / withoutContentTotal : 0.0;
    out << "content reading over the import without it: all files together "
        << fixed(100.0 * contentShareTotal, 0, 1) << " %, median of the files "
        << fixed(100.0 * median(contentShares), 0, 1) << " %, largest over 10 ms "
        << fixed(100.0 * worstContentShare, 0, 1) << " % " << worstContentName
        << "  (target <= " << 100.0 * kContentShareTarget << " %) "
        << (contentShareTotal <= kContentShareTarget ? "met" : "MISSED") << "\n";
    const double themeShare = themedImportMs > 0.0 ? themeMs / themedImportMs : 0.0;
    out << "theme resolution: " << fixed(100.0 * themeShare, 0, 1)
        << " % of the themed drawings' import, at most " << fixed(100.0 * worstThemeShare, 0, 1) << " %, "
        << worstThemeName << "  (target <= " << 100.0 * kThemeShareTarget << " %) "
        << (themeShare <= kThemeShareTarget ? "met" : "MISSED") << "\n";
    out << "slowest repaint: " << fixed(worstRepaint, 0) << " ms, " << worstRepaintName
        << "  (target <= " << kRepaintTargetMs << " ms) "
        << (worstRepaint <= kRepaintTargetMs ? "met" : "MISSED") << "\n";
    out << "slowest first frame: " << fixed(worstFrame, 0) << " ms, " << worstFrameName
        << "  (target <= " << kFirstFrameTargetMs << " ms) "
        << (worstFrame <= kFirstFrameTargetMs ? "met" : "MISSED") << "\n";
    // Zooming in has no target, so this line carries no verdict.
    out << "slowest zooming in: " << fixed(worstZoomIn, 0) << " ms, " << worstZoomInName << "\n";
    out << "largest model over 100 KB files: " << fixed(worstMemoryRatio, 0) << " x the file, "
        << worstMemoryName << "  (target <= " << kMemoryRatioTarget << ") "
        << (worstMemoryRatio <= kMemoryRatioTarget ? "met" : "MISSED") << "\n";
    // The peak of this process after the whole corpus, in kilobytes divided down to megabytes. The
    // picture packages ran in processes of their own and do not count here.
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    out << "peak memory of the process: " << fixed(usage.ru_maxrss / 1024.0, 0, 0) << " MB\n";
    return 0;
}
