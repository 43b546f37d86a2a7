// Where the page lies in the view: centred while it fits, scrolled past the margin when it does
// not, a zoom step that keeps the point under the cursor, and a scroll that brings a match into sight.

#include "control/widgets/PageGeometry.h"

#include <QTest>

using DrawingViewer::PageGeometry;

class PageGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void theOriginAndTheScrollRangeFollowTheZoom_data();
    void theOriginAndTheScrollRangeFollowTheZoom();
    void aZoomStepKeepsThePagePointUnderTheAnchor_data();
    void aZoomStepKeepsThePagePointUnderTheAnchor();
    void scrollingIntoViewMovesTheLeastAndCentresWhatDoesNotFit_data();
    void scrollingIntoViewMovesTheLeastAndCentresWhatDoesNotFit();
};

namespace {
const QSizeF kPage(4, 3); // inches
const QSize kView(400, 300);
} // namespace

void PageGeometryTest::theOriginAndTheScrollRangeFollowTheZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<QSize>("range");
    // Fit: the height binds, (300 - 2 * 16) / 3 px per inch, the width centred.
    QTest::newRow("fit") << 0.0 << QPoint(50, 50) << 268.0 / 3 << QPointF(21, 16) << QSize(0, 0);
    QTest::newRow("half, centred both ways") << 0.5 << QPoint() << 48.0 << QPointF(104, 78) << QSize(0, 0);
    // 768 x 576 px with its margins in a view of 400 x 300.
    QTest::newRow("twice, scrolled") << 2.0 << QPoint(100, 40) << 192.0 << QPointF(-84, -24)
                                     << QSize(400, 308);
    QTest::newRow("a little larger, scrolled a little")
        << 1.2 << QPoint(10, 10) << 115.2 << QPointF(6, 6) << QSize(93, 78);
}

void PageGeometryTest::theOriginAndTheScrollRangeFollowTheZoom() {
    QFETCH(double, zoom);
    QFETCH(QPoint, scroll);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(QSize, range);
    const PageGeometry geometry(kPage, zoom, kView, scroll);
    QVERIFY2(qAbs(geometry.scale() - scale) < 1e-9, qPrintable(QString::number(geometry.scale())));
    QCOMPARE(geometry.pageOrigin(), origin);
    QCOMPARE(geometry.scrollRange(), range);
    // Nothing shown: 100 %, and nothing to scroll.
    const PageGeometry none(QSizeF(), zoom, kView, scroll);
    QCOMPARE(none.scale(), (zoom > 0 ? zoom : 1.0) * PageGeometry::kPixelsPerInch);
    QCOMPARE(none.scrollRange(), QSize(0, 0));
}

void PageGeometryTest::aZoomStepKeepsThePagePointUnderTheAnchor_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPointF>("anchor");
    QTest::newRow("in, from 100 %") << 1.0 << PageGeometry::kZoomStep << QPointF(330, 250);
    QTest::newRow("in twice as far") << 2.0 << 2.0 << QPointF(120, 80);
    QTest::newRow("out, still larger than the view") << 3.0 << 0.6 << QPointF(200, 150);
}

void PageGeometryTest::aZoomStepKeepsThePagePointUnderTheAnchor() {
    QFETCH(double, zoom);
    QFETCH(double, factor);
    QFETCH(QPointF, anchor);
    const PageGeometry before(kPage, zoom, kView, QPoint(60, 40));
    const PageGeometry::ZoomStep step = before.zoomedBy(factor, anchor);
    QVERIFY(qAbs(step.zoom - zoom * factor) < 1e-9);
    const PageGeometry after(kPage, step.zoom, kView, step.scroll);
    const QPointF was = (anchor - before.pageOrigin()) / before.scale();
    const QPointF is = (anchor - after.pageOrigin()) / after.scale();
    // Within the pixel the scroll and the origin are rounded to.
    QVERIFY2(
        (was - is).manhattanLength() < 2.0 / after.scale(),
        qPrintable(QStringLiteral("%1,%2 became %3,%4").arg(was.x()).arg(was.y()).arg(is.x()).arg(is.y())));
}

void PageGeometryTest::scrollingIntoViewMovesTheLeastAndCentresWhatDoesNotFit_data() {
    QTest::addColumn<QRectF>("inches");
    QTest::addColumn<QPoint>("scroll");
    // At 200 % (192 px per inch) from a scroll of (100, 40): the page's corner at (-84, -24).
    QTest::newRow("already in sight") << QRectF(1, 0.5, 0.5, 0.25) << QPoint(100, 40);
    // Its right edge, 2.75 in = 528 px from the corner, comes to 16 px inside the view's.
    QTest::newRow("right of the view") << QRectF(2.5, 0.5, 0.25, 0.25) << QPoint(160, 40);
    QTest::newRow("above the view") << QRectF(1, 0, 0.25, 0.1) << QPoint(100, 0);
    // Wider than the view: its middle (2 in = 384 px) comes to the view's middle.
    QTest::newRow("wider than the view") << QRectF(0, 1, 4, 0.25) << QPoint(200, 40);
}

void PageGeometryTest::scrollingIntoViewMovesTheLeastAndCentresWhatDoesNotFit() {
    QFETCH(QRectF, inches);
    QFETCH(QPoint, scroll);
    QCOMPARE(PageGeometry(kPage, 2.0, kView, QPoint(100, 40)).scrollToShow(inches), scroll);
}

QTEST_APPLESS_MAIN(PageGeometryTest)
#include "PageGeometryTest.moc"
