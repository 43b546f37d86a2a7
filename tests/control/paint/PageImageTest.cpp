// A page painted into an image, without a window: the arrowhead and the text where they belong.

#include "control/paint/PageImage.h"
#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/paint/PagePainter.h"

#include <QImage>
#include <QTest>
#include <functional>

using namespace DrawingViewer;

namespace {

constexpr double kPixelsPerInch = 96.0;

QPoint pixelOf(QPointF inches) {
    return (inches * kPixelsPerInch).toPoint();
}

bool isDark(QRgb pixel) {
    return qGray(pixel) < 100;
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class PageImageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void arrowheadIsDrawnAtTheLineEndOnly();
    void textIsDrawnInsideItsBox();

private:
    DrawingDocument m_document;
};

void PageImageTest::initTestCase() {
    const ImportResult result = DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing());
    QVERIFY(result.succeeded());
    m_document = *result.document;
}

// The line runs from (2, 2) to (3.5, 2) in; its head is a solid triangle at the right end.
void PageImageTest::arrowheadIsDrawnAtTheLineEndOnly() {
    PagePainter painter;
    const QImage page = PageImage::render(painter, m_document.pages[0], kPixelsPerInch);
    QCOMPARE(page.size(), QSize(384, 288));
    const QPoint end = pixelOf({3.5, 2.0});
    const QPoint start = pixelOf({2.0, 2.0});
    const QRect nearEnd(end.x() - 12, end.y() - 8, 10, 16);
    const QRect nearStart(start.x() + 2, start.y() - 8, 10, 16);
    const int headInk = countPixels(page, nearEnd, isDark);
    const int lineInk = countPixels(page, nearStart, isDark);
    QVERIFY2(headInk > 3 * lineInk, qPrintable(QStringLiteral("head %1, line %2").arg(headInk).arg(lineInk)));
    // Nothing is drawn past the tip.
    QCOMPARE(countPixels(page, QRect(end.x() + 3, end.y() - 8, 10, 16), isDark), 0);
}

void PageImageTest::textIsDrawnInsideItsBox() {
    PagePainter painter;
    const QImage page = PageImage::render(painter, m_document.pages[0], kPixelsPerInch * 2);
    const auto blueText = [](QRgb pixel) {
        return qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
    };
    const QRect box(QPoint(48, 96), QPoint(348, 296)); // (0.25, 0.5) to (1.75, 1.5) in at 192 px per inch
    const QRect middle(box.center().x() - 50, box.center().y() - 30, 100, 60);
    const int inMiddle = countPixels(page, middle, blueText);
    QVERIFY(inMiddle > 20);
    QCOMPARE(countPixels(page, page.rect(), blueText), inMiddle); // all of it in the middle of the box
}

QTEST_MAIN(PageImageTest)
#include "PageImageTest.moc"
