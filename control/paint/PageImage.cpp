#include "control/paint/PageImage.h"

#include <QPainter>
#include <cmath>

namespace DrawingViewer {

namespace PageImage {

QImage render(PagePainter& pagePainter, const DrawingPage& page, double pixelsPerInch,
              const PagePainter::Options& options) {
    // Pixels are capped so that a page claiming an absurd size cannot exhaust memory.
    constexpr double kMaxSide = 16384.0;
    const double scale =
        std::min({pixelsPerInch, kMaxSide / page.sizeInches.width(), kMaxSide / page.sizeInches.height()});
    const QSize size(std::max(1, static_cast<int>(std::lround(page.sizeInches.width() * scale))),
                     std::max(1, static_cast<int>(std::lround(page.sizeInches.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    pagePainter.paint(painter, page, options);
    return image;
}

} // namespace PageImage

} // namespace DrawingViewer
