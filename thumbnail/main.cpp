// drawlet-thumbnailer -s SIZE INPUT OUTPUT: the first page of a drawing as a PNG whose longer side is
// SIZE pixels, on white paper, for file managers that read freedesktop .thumbnailer files. INPUT is a
// path or a file:// URI. On any failure it exits non-zero and leaves no OUTPUT.

#include "control/paint/PageImage.h"
#include "render/CommandLine.h"
#include "render/CommandTexts.h"
#include "render/DrawingInput.h"
#include "thumbnail/ThumbnailFile.h"
#include "thumbnail/ThumbnailGuard.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <new>

using namespace DrawingViewer;

namespace {

constexpr int kSecondsAtMost = DRAWLET_THUMBNAIL_SECONDS;
constexpr long long kBytesAtMost = DRAWLET_THUMBNAIL_MEGABYTES * 1024LL * 1024;
constexpr int kLargestSize = 4096;

int makeThumbnail(const QString& input, int size, const QString& output, QTextStream& err) {
    QString error;
    const ImportResult imported = DrawingInput::read(input, error);
    if (!imported.succeeded()) {
        err << "drawlet-thumbnailer: " << error << "\n";
        return 1;
    }
    const DrawingPage& page = imported.document->pages.front();
    const double longer = std::max(page.sizeInches.width(), page.sizeInches.height());
    if (!(longer > 0.0)) {
        err << "drawlet-thumbnailer: " << CommandTexts::tr("%1: the first page has no size").arg(input)
            << "\n";
        return 1;
    }
    PagePainter painter;
    const QImage image = PageImage::render(painter, page, size / longer);
    if (image.isNull()) {
        err << "drawlet-thumbnailer: "
            << CommandTexts::tr("%1: not enough memory for the thumbnail").arg(input) << "\n";
        return 1;
    }
    if (!ThumbnailFile::write(image, output, error)) {
        err << "drawlet-thumbnailer: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Fenced in before anything reads the file; the fonts and the platform load under the cap too.
    ThumbnailGuard::limit(kSecondsAtMost, kBytesAtMost);
    // Thumbnails are made where no display may be, and never need one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("drawlet-thumbnailer"));
    CommandTexts::useSystemLanguage();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandTexts::tr("Makes a PNG thumbnail of the first page of a Visio drawing."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringList{QStringLiteral("s"), QStringLiteral("size")},
                                        CommandTexts::tr("The thumbnail's longer side in pixels."),
                                        QStringLiteral("SIZE"), QStringLiteral("256"));
    parser.addOption(sizeOption);
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 CommandTexts::tr("The drawing: a path or a file:// URI."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), CommandTexts::tr("The PNG file to write."));
    QTextStream err(stderr);
    const std::optional<QStringList> given =
        CommandLine::parse(parser, helpOption, 2, QStringLiteral("drawlet-thumbnailer"), err);
    if (!given) {
        return CommandLine::kWrongArguments;
    }
    const QStringList& arguments = *given;
    bool sizeOk = false;
    const int size = parser.value(sizeOption).toInt(&sizeOk);
    if (!sizeOk || size < 1 || size > kLargestSize) {
        err << "drawlet-thumbnailer: "
            << CommandTexts::tr("the size must be a whole number from 1 to %1").arg(kLargestSize) << "\n";
        return CommandLine::kWrongArguments;
    }
    try {
        return makeThumbnail(arguments[0], size, arguments[1], err);
    } catch (const std::bad_alloc&) {
        err << "drawlet-thumbnailer: "
            << CommandTexts::tr("%1: not enough memory for the thumbnail").arg(arguments[0]) << "\n";
        return 1;
    }
}
