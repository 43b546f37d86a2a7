// drawlet-render FILE OUTDIR [--scale S]: paints every page of a drawing as the viewer does and writes
// OUTDIR/page-1.png, page-2.png, ... at 96 pixels per inch times S. Prints the page count and the
// import and paint times, so anyone can look at and time what the viewer draws.

#include "control/import/DocumentImporter.h"
#include "control/paint/PageImage.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

using namespace DrawingViewer;

int main(int argc, char* argv[]) {
    // A tool for the command line: it needs fonts but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the pages of a Visio drawing into PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing to read."));
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), QStringLiteral("Where page-N.png are written."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Scale, 1 = 96 px per inch."), QStringLiteral("S"),
                                         QStringLiteral("1"));
    parser.addOption(scaleOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        parser.showHelp(2);
    }
    bool scaleOk = false;
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    if (!scaleOk || !(scale > 0.0) || scale > 100.0) {
        err << "drawlet-render: the scale must be a number above 0 and at most 100\n";
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const ImportResult imported = DocumentImporter::importFile(arguments[0]);
    const double importMs = timer.nsecsElapsed() / 1e6;
    if (!imported.succeeded()) {
        err << "drawlet-render: cannot read " << arguments[0] << "\n";
        return 1;
    }
    const QDir outDir(arguments[1]);
    if (!outDir.mkpath(QStringLiteral("."))) {
        err << "drawlet-render: cannot create " << arguments[1] << "\n";
        return 1;
    }

    PagePainter painter;
    double paintMs = 0.0;
    int written = 0;
    for (const DrawingPage& page : imported.document->pages) {
        timer.restart();
        const QImage image = PageImage::render(painter, page, 96.0 * scale);
        paintMs += timer.nsecsElapsed() / 1e6;
        const QString name = outDir.filePath(QStringLiteral("page-%1.png").arg(++written));
        if (!image.save(name)) {
            err << "drawlet-render: cannot write " << name << "\n";
            return 1;
        }
    }
    out << "pages " << written << "\n";
    out << "import " << QString::number(importMs, 'f', 1) << " ms\n";
    out << "paint " << QString::number(paintMs, 'f', 1) << " ms\n";
    return 0;
}
