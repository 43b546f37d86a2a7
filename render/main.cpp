// drawlet-render --format png|svg|pdf|json|text [--scale S] [--hide-layer NAME] [--show-layer NAME]
// FILE OUT: paints every page of a drawing as the viewer does. PNG and SVG go to OUT/page-1.png,
// page-2.png, ...; PDF to the one file OUT. Prints the page count, the import time and the time the
// pages took to paint and write, so anyone can look at and time what the viewer draws. JSON and text
// write what the drawing holds besides its picture to the file OUT, or to standard output for "-".

#include "control/model/DocumentLayers.h"
#include "control/paint/PageImage.h"
#include "render/CommandLine.h"
#include "render/CommandTexts.h"
#include "render/ContentReport.h"
#include "render/DrawingInput.h"
#include "render/PageFiles.h"
#include "render/PdfDocument.h"
#include "render/PngPage.h"
#include "render/SvgPage.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

using namespace DrawingViewer;

namespace {

constexpr double kPixelsPerInch = 96.0;

// The PNG of a page: painted, and said so when the page is too large for its pixels at this scale.
bool writePng(PagePainter& painter, const DrawingPage& page, int number, double scale, const QString& path,
              QString& error, QTextStream& err) {
    const QImage image = PageImage::render(painter, page, kPixelsPerInch * scale);
    if (image.isNull()) {
        error =
            CommandTexts::tr("page %1: not enough memory for its pixels; try a smaller --scale").arg(number);
        return false;
    }
    const QSizeF wanted = page.sizeInches * kPixelsPerInch * scale;
    if (image.width() + 1 < wanted.width() || image.height() + 1 < wanted.height()) {
        const double pixelsPerInch = image.width() / page.sizeInches.width();
        err << CommandTexts::tr("drawlet-render: page %1 would be %2 × %3 pixels, more than a PNG page "
                                "may have; it is written at %4 × %5 pixels, %6 pixels per inch")
                   .arg(number)
                   .arg(std::llround(wanted.width()))
                   .arg(std::llround(wanted.height()))
                   .arg(image.width())
                   .arg(image.height())
                   .arg(std::lround(pixelsPerInch))
            << "\n";
    }
    return PngPage::write(image, path, error);
}

// Shows or hides the layers of each name on every page that has one; names no page has are reported.
void switchLayers(DrawingDocument& document, const QStringList& names, bool visible, QTextStream& err) {
    for (const QString& name : names) {
        bool found = false;
        for (int page = 0; page < static_cast<int>(document.content.pages.size()); ++page) {
            const int layer = DocumentLayers::layerNamed(document, page, name);
            if (layer >= 0) {
                DocumentLayers::setLayerVisible(document, page, layer, visible);
                found = true;
            }
        }
        if (!found) {
            err << CommandTexts::tr("drawlet-render: no page has a layer named %1").arg(name) << "\n";
        }
    }
}

// The report to the file `path`, or to standard output for "-".
bool writeReport(const QByteArray& report, const QString& path, QString& error) {
    if (path == u"-") {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(report) != report.size() || !out.flush()) {
            error = CommandTexts::tr("standard output cannot be written");
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size() || !file.commit()) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // A tool for the command line: it needs fonts but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("drawlet-render"));
    CommandTexts::useSystemLanguage();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandTexts::tr("Paints the pages of a Visio drawing into PNG, SVG "
                         "or PDF files, or writes what it holds as JSON or text."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), CommandTexts::tr("The drawing to read."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 CommandTexts::tr("The folder for page-N.png or page-N.svg, the PDF, JSON or "
                                                  "text file, or - for JSON or text on standard output."));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          CommandTexts::tr("png, svg, pdf, json or text; png if not given."),
                                          QStringLiteral("FORMAT"), QStringLiteral("png"));
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"), CommandTexts::tr("Scale of PNG and SVG pages, 1 = 96 pixels per inch."),
        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption hideLayerOption(
        QStringLiteral("hide-layer"),
        CommandTexts::tr("Leaves out the shapes of layer NAME; may be repeated."), QStringLiteral("NAME"));
    const QCommandLineOption showLayerOption(
        QStringLiteral("show-layer"),
        CommandTexts::tr("Draws the shapes of layer NAME, though the drawing hides "
                         "it; may be repeated."),
        QStringLiteral("NAME"));
    parser.addOption(formatOption);
    parser.addOption(scaleOption);
    parser.addOption(hideLayerOption);
    parser.addOption(showLayerOption);
    QTextStream err(stderr);
    const std::optional<QStringList> given =
        CommandLine::parse(parser, helpOption, 2, QStringLiteral("drawlet-render"), err);
    if (!given) {
        return CommandLine::kWrongArguments;
    }
    const QStringList& arguments = *given;
    QTextStream out(stdout);
    const QString format = parser.value(formatOption).toLower();
    const bool report = format == QLatin1String("json") || format == QLatin1String("text");
    if (format != QLatin1String("png") && format != QLatin1String("svg") && format != QLatin1String("pdf") &&
        !report) {
        err << CommandTexts::tr("drawlet-render: the format must be png, svg, pdf, json or text") << "\n";
        return CommandLine::kWrongArguments;
    }
    if (report && parser.isSet(scaleOption)) {
        err << CommandTexts::tr("drawlet-render: --scale is for png and svg") << "\n";
        return CommandLine::kWrongArguments;
    }
    if (format == QLatin1String("pdf") && parser.isSet(scaleOption)) {
        err << CommandTexts::tr("drawlet-render: a PDF page has its drawing page's size; --scale is for "
                                "png and svg")
            << "\n";
        return CommandLine::kWrongArguments;
    }
    bool scaleOk = false;
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    if (!scaleOk || !(scale > 0.0) || scale > 100.0) {
        err << CommandTexts::tr("drawlet-render: the scale must be a number above 0 and at most 100") << "\n";
        return CommandLine::kWrongArguments;
    }

    QElapsedTimer timer;
    timer.start();
    QString error;
    ImportResult imported = DrawingInput::read(arguments[0], error);
    const double importMs = timer.nsecsElapsed() / 1e6;
    if (!imported.succeeded()) {
        err << "drawlet-render: " << error << "\n";
        return 1;
    }
    DrawingDocument document = std::move(*imported.document);
    // JSON reports the layers as the file has them; the other formats draw what the options ask.
    if (format != QLatin1String("json")) {
        switchLayers(document, parser.values(hideLayerOption), false, err);
        switchLayers(document, parser.values(showLayerOption), true, err);
    }
    if (report) {
        const QByteArray written = format == QLatin1String("json")
                                       ? ContentReport::json(document, arguments[0])
                                       : ContentReport::text(document).toUtf8();
        if (!writeReport(written, arguments[1], error)) {
            err << "drawlet-render: " << error << "\n";
            return 1;
        }
        return 0;
    }

    timer.restart();
    PagePainter painter;
    bool written = true;
    if (format == QLatin1String("pdf")) {
        written = PdfDocument::write(painter, document, arguments[1], error);
    } else {
        PageFiles files(arguments[1], format);
        written = files.prepare(error);
        for (int number = 1; written && number <= int(document.pages.size()); ++number) {
            const DrawingPage& page = document.pages[number - 1];
            const QString path = files.pathOf(number);
            written = format == QLatin1String("png")
                          ? writePng(painter, page, number, scale, path, error, err)
                          : SvgPage::write(painter, page, scale, path, error);
            if (written) {
                files.written(path);
            }
        }
        if (!written) {
            files.discard();
        }
    }
    if (!written) {
        err << "drawlet-render: " << error << "\n";
        return 1;
    }
    // Fixed words for scripts (the manual page says so), the same in every language.
    out << "pages " << document.pages.size() << "\n";
    out << "import " << QString::number(importMs, 'f', 1) << " ms\n";
    out << "paint " << QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) << " ms\n";
    return 0;
}
