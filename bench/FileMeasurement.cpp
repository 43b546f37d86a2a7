#include "FileMeasurement.h"

#include "MedianTimer.h"
#include "control/import/DocumentImporter.h"
#include "control/import/DrawingContentReader.h"
#include "control/import/QuickStyleResolver.h"
#include "control/import/XmlDrawingText.h"
#include "control/metafile/ReadBudget.h"
#include "control/paint/PagePainter.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <librevenge-generators/librevenge-generators.h>
#include <librevenge-stream/librevenge-stream.h>
#include <libvisio/libvisio.h>
#include <malloc.h>
#include <memory>

using namespace DrawingViewer;

namespace {

constexpr QSize kViewport(1920, 1080);
constexpr double kPixelsPerInch = 96.0; // at 100 %
constexpr double kMargin = 16.0;        // around a fitted page, as the viewer leaves it
constexpr int kScrollStep = 20;         // pixels, the view's single step
constexpr int kFrameBudgetMs = 60;      // of items painted, before the view shows a page building up

qint64 heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

// libvisio's cost alone: the parses our importer makes (the drawing, then the stencil reading when
// the first yields nothing, or the other way round for a stencil), each into the SVG generator.
void parseIntoSvg(const QByteArray& bytes, bool stencil) {
    librevenge::RVNGStringStream input(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned int>(bytes.size()));
    if (!libvisio::VisioDocument::isSupported(&input)) {
        return;
    }
    for (const bool asStencil : {stencil, !stencil}) {
        input.seek(0, librevenge::RVNG_SEEK_SET);
        librevenge::RVNGStringVector svgPages;
        librevenge::RVNGSVGDrawingGenerator generator(svgPages, "svg");
        const bool parsed = asStencil ? libvisio::VisioDocument::parseStencils(&input, &generator)
                                      : libvisio::VisioDocument::parse(&input, &generator);
        if (parsed && !svgPages.empty()) {
            return;
        }
    }
}

// Paints `page` into `image` as the viewer does: the sheet on the back colour, then the drawing,
// scrolled by `scroll` pixels from the page's middle and painted only inside `clip` when it is set.
void paintPage(QImage& image, PagePainter& pagePainter, const DrawingPage& page, double zoom,
               QPointF scroll = {}, const QRect& clip = {},
               QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) {
    const QSizeF room(kViewport.width() - 2 * kMargin, kViewport.height() - 2 * kMargin);
    const double scale = zoom > 0.0 ? zoom * kPixelsPerInch
                                    : std::min(room.width() / page.sizeInches.width(),
                                               room.height() / page.sizeInches.height());
    const QSizeF size = page.sizeInches * scale;
    // Centred on the page's middle, as a view scrolled to the middle shows it.
    // On whole pixels, as the view places it.
    const QPointF origin =
        QPointF((kViewport.width() - size.width()) / 2.0, (kViewport.height() - size.height()) / 2.0) -
        scroll;
    const QRectF pageRect(QPointF(std::round(origin.x()), std::round(origin.y())), size);
    QPainter painter(&image);
    if (clip.isValid()) {
        painter.setClipRect(clip);
    }
    painter.fillRect(image.rect(), Qt::gray);
    painter.fillRect(pageRect.intersected(QRectF(image.rect())), Qt::white);
    painter.translate(pageRect.topLeft());
    painter.scale(scale, scale);
    PagePainter::Options options;
    options.keepTiles = true; // as the view paints
    options.deadline = deadline;
    pagePainter.paint(painter, page, options);
}

} // namespace

FileMeasurement FileMeasurement::Of(const QString& name, const QByteArray& bytes, int repeats) {
    FileMeasurement m;
    m.name = name;
    m.fileBytes = bytes.size();
    const bool stencil = DocumentImporter::isStencilName(name);

    m.importMs = MedianTimer::Milliseconds(repeats, [&] { DocumentImporter::importBytes(bytes, name); });
    m.floorMs = MedianTimer::Milliseconds(repeats, [&] { parseIntoSvg(bytes, stencil); });
    // The content's share of the import, read as the import reads it: from the tree the rewrite of an
    // XML drawing parses anyway (the rewrite with it less the rewrite alone), or from a package's parts.
    if (XmlDrawingText::mayBeXml(bytes.left(64))) {
        const double rewrite =
            MedianTimer::Milliseconds(repeats, [&] { XmlDrawingText::withEndTags(bytes); });
        const double withContent = MedianTimer::Milliseconds(repeats, [&] {
            XmlDrawingText::withEndTags(
                bytes, [](const _xmlDoc& document) { DrawingContentReader::fromXml(document); });
        });
        m.contentMs = std::max(0.0, withContent - rewrite);
    } else {
        m.contentMs = MedianTimer::Milliseconds(repeats, [&] {
            librevenge::RVNGStringStream package(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                 static_cast<unsigned int>(bytes.size()));
            DrawingContentReader::fromPackage(package);
        });
    }
    m.themeMs = MedianTimer::Milliseconds(repeats, [&] {
        librevenge::RVNGStringStream package(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                             static_cast<unsigned int>(bytes.size()));
        ReadBudget budget;
        QuickStyleResolver::read(package, budget);
    });
    // After the timed runs, so that what libvisio and Qt set up once per process is not counted.
    const qint64 heapBefore = heapInUse();
    ImportResult result = DocumentImporter::importBytes(bytes, name);
    m.modelBytes = std::max<qint64>(0, heapInUse() - heapBefore);
    m.imported = result.succeeded();
    if (!m.imported) {
        return m;
    }
    m.pages = static_cast<int>(result.document->pages.size());
    QImage image(kViewport, QImage::Format_ARGB32_Premultiplied);
    for (const DrawingPage& page : result.document->pages) {
        // A first paint builds the text layouts; a painter of its own each time keeps it a first one.
        const double first = MedianTimer::Milliseconds(repeats, [&] {
            PagePainter fresh;
            paintPage(image, fresh, page, 0.0);
        });
        const double firstFrame = MedianTimer::Milliseconds(repeats, [&] {
            PagePainter fresh;
            paintPage(image, fresh, page, 0.0, {}, {}, QDeadlineTimer(kFrameBudgetMs));
        });
        // Zooming in: the layouts are built, the pictures' pixels are for the other zoom.
        std::unique_ptr<PagePainter> zooming;
        const double zoomIn = MedianTimer::Milliseconds(
            repeats,
            [&] {
                zooming = std::make_unique<PagePainter>();
                paintPage(image, *zooming, page, 0.0);
            },
            [&] { paintPage(image, *zooming, page, 4.0); });
        // Painting again at that zoom.
        const double repaint =
            MedianTimer::Milliseconds(repeats, [&] { paintPage(image, *zooming, page, 4.0); });
        // A jump to a quarter of the page away, and one scroll step, with every cache warm; a step
        // paints only the strip it uncovers, since the view moves the pixels it already shows.
        const auto jumpedRepaint = [&](double zoom) {
            PagePainter warm;
            paintPage(image, warm, page, zoom);
            const QPointF jump(page.sizeInches.width() * zoom * kPixelsPerInch / 4.0,
                               page.sizeInches.height() * zoom * kPixelsPerInch / 4.0);
            paintPage(image, warm, page, zoom, jump);
            return MedianTimer::Milliseconds(repeats, [&] { paintPage(image, warm, page, zoom, jump); });
        };
        const double scrolled100 = jumpedRepaint(1.0);
        const double scrolled400 = jumpedRepaint(4.0);
        const QRect strip(0, kViewport.height() - kScrollStep, kViewport.width(), kScrollStep);
        const double step = MedianTimer::Milliseconds(
            repeats, [&] { paintPage(image, *zooming, page, 4.0, QPointF(0, kScrollStep), strip); });
        m.scrolled100Ms = std::max(m.scrolled100Ms, scrolled100);
        m.scrolled400Ms = std::max(m.scrolled400Ms, scrolled400);
        m.scrollStepMs = std::max(m.scrollStepMs, step);
        m.firstPaintMs = std::max(m.firstPaintMs, first);
        m.firstFrameMs = std::max(m.firstFrameMs, firstFrame);
        m.zoomInMs = std::max(m.zoomInMs, zoomIn);
        m.repaintMs = std::max(m.repaintMs, repaint);
    }
    return m;
}
