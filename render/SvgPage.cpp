/*
 * Writes one drawing page as an SVG file. A QSvgGenerator streams into a QSaveFile, a QPainter on
 * the generator is wrapped by an SvgFillDevice, and a second painter on that device, scaled from
 * inches to user units, receives the page painter's drawing. The target file changes only when the
 * final commit succeeds; every failure puts a translated message in error and returns false.
 */
#include "render/SvgPage.h"

#include "control/paint/TextFrameLayout.h"
#include "render/CommandTexts.h"
#include "render/SvgFillDevice.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace DrawingViewer {

namespace SvgPage {

// With scale 2 the page gets 192 units an inch, so a page of 8.5 × 11 inches gets a view box of
// 1632 × 2112.
bool write(PagePainter& pagePainter, const DrawingPage& page, double scale, const QString& path,
           QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    constexpr double kUnitsPerInch = 96.0;
    const double unitsPerInch = kUnitsPerInch * scale;
    const QSizeF size = page.sizeInches * unitsPerInch;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    // The generator sizes text by this resolution, so it is the text layout's own; the page's size
    // in millimetres, which it works out from the resolution too, stays the page's size times the scale.
    const double layoutUnitsPerInch = TextFrameLayout::kUnitsPerInch;
    generator.setResolution(static_cast<int>(layoutUnitsPerInch));
    const QSizeF resolutionUnits = page.sizeInches * layoutUnitsPerInch * scale;
    // Rounding and the floor of 1 keep a tiny or empty page at one unit or more each way.
    generator.setSize(QSize(std::max(1, static_cast<int>(std::lround(resolutionUnits.width()))),
                            std::max(1, static_cast<int>(std::lround(resolutionUnits.height())))));
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(page.name);
    QPainter svg;
    if (!svg.begin(&generator)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    SvgFillDevice device(generator, svg);
    QPainter painter(&device);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.scale(unitsPerInch, unitsPerInch);
    pagePainter.paint(painter, page, {});
    // The inner painter ends before the outer one, so its drawing reaches the generator before the
    // document is closed and committed.
    painter.end();
    svg.end();
    if (!file.commit()) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace SvgPage

} // namespace DrawingViewer
