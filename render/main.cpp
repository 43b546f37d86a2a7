// drawlet-render --format png|svg|pdf [--scale S] FILE OUT: paints every page of a drawing as the
// viewer does. PNG and SVG go to OUT/page-1.png, page-2.png, ...; PDF to the one file OUT. Prints the
// page count, the import time and the time the pages took to paint and write, so anyone can look at
// and time what the viewer draws.

#include "control/paint/PageImage.h"
#include "render/CommandLine.h"
#include "render/CommandTexts.h"
#include "render/DrawingInput.h"
#include "render/PageFiles.h"
#include "render/PdfDocument.h"
#include "render/PngPage.h"
#include "render/SvgPage.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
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
    parser.setApplicationDescription(CommandTexts::tr("Paints the pages of a Visio drawing into PNG, SVG "
                                                      "or PDF files."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), CommandTexts::tr("The drawing to read."));
    parser.addPositionalArgument(
        QStringLiteral("OUT"), CommandTexts::tr("The folder for page-N.png or page-N.svg, or the PDF file."));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          CommandTexts::tr("png, svg or pdf; png if not given."),
                                          QStringLiteral("FORMAT"), QStringLiteral("png"));
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"), CommandTexts::tr("Scale of PNG and SVG pages, 1 = 96 pixels per inch."),
        QStringLiteral("S"), QStringLiteral("1"));
    parser.addOption(formatOption);
    parser.addOption(scaleOption);
    QTextStream err(stderr);
    const std::optional<QStringList> given =
        CommandLine::parse(parser, helpOption, 2, QStringLiteral("drawlet-render"), err);
    if (!given) {
        return CommandLine::kWrongArguments;
    }
    const QStringList& arguments = *given;
    QTextStream out(stdout);
    const QString format = parser.value(formatOption).toLower();
    if (format != QLatin1String("png") && format != QLatin1String("svg") && format != QLatin1String("pdf")) {
        err << CommandTexts::tr("drawlet-render: the format must be png, svg or pdf") << "\n";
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
    const ImportResult imported = DrawingInput::read(arguments[0], error);
    const double importMs = timer.nsecsElapsed() / 1e6;
    if (!imported.succeeded()) {
        err << "drawlet-render: " << error << "\n";
        return 1;
    }
    const DrawingDocument& document = *imported.document;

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
