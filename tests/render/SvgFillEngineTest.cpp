// QSvgGenerator writes no clip paths, so the engine that paints SVG pages clips by hand: whatever a
// painter clips (a fill, a line, a picture, text) leaves no ink outside the clip in the SVG, and a
// clip ends where the painter's state that set it ends.

#include "render/SvgFillDevice.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>
#include <functional>

using namespace DrawingViewer;

namespace {

constexpr int kSide = 100;

using Painting = std::function<void(QPainter&)>;

// What `paint` draws on a 100 x 100 SVG page through the engine, read back by Qt's SVG renderer.
QImage drawnThroughSvg(const Painting& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kSide, kSide));
    generator.setViewBox(QRectF(0, 0, kSide, kSide));
    QPainter svg(&generator);
    {
        SvgFillDevice device(generator, svg);
        QPainter painter(&device);
        paint(painter);
    }
    svg.end();
    QSvgRenderer renderer(buffer.data());
    QImage drawn(kSide, kSide, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    if (renderer.isValid()) {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    return drawn;
}

QPainterPath rectangle(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Painting)

class SvgFillEngineTest : public QObject {
    Q_OBJECT
private slots:
    void nothingShowsOutsideTheClip_data();
    void nothingShowsOutsideTheClip();
};

void SvgFillEngineTest::nothingShowsOutsideTheClip_data() {
    QTest::addColumn<Painting>("paint");
    QTest::addColumn<QPainterPath>("allowed"); // where ink may be, in page units
    QTest::addColumn<QPoint>("inked");         // a pixel that must have ink

    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 60, 60));
    QTest::newRow("a fill cut to a clip path") << Painting([circle](QPainter& p) {
        p.setClipPath(circle);
        p.fillRect(QRectF(0, 0, kSide, kSide), Qt::black);
    }) << circle << QPoint(50, 50);
    QTest::newRow("a line cut to a clip rectangle of a scaled painter") << Painting([](QPainter& p) {
        p.scale(2, 2);
        p.setClipRect(QRectF(10, 10, 20, 20));
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(0, 0), QPointF(50, 50));
    }) << rectangle(QRectF(20, 20, 40, 40)) << QPoint(40, 40);
    QTest::newRow("a hairline cut to the intersection of two clips") << Painting([](QPainter& p) {
        p.setClipRect(QRectF(0, 0, 60, kSide));
        p.setClipRect(QRectF(20, 0, kSide, kSide), Qt::IntersectClip);
        QPen hairline(Qt::black, 0);
        hairline.setCosmetic(true);
        p.setPen(hairline);
        p.drawLine(QPointF(0, 50), QPointF(kSide, 50));
    }) << rectangle(QRectF(20, 0, 40, kSide)) << QPoint(40, 50);
    QTest::newRow("a picture's pixels outside its clip") << Painting([](QPainter& p) {
        QImage black(10, 10, QImage::Format_RGB32);
        black.fill(Qt::black);
        p.setClipRect(QRectF(30, 30, 40, 40));
        p.drawImage(QRectF(0, 0, kSide, kSide), black);
    }) << rectangle(QRectF(30, 30, 40, 40)) << QPoint(50, 50);
    QTest::newRow("text wholly outside the clip") << Painting([](QPainter& p) {
        p.fillRect(QRectF(0, 0, 10, 10), Qt::black);
        p.setClipRect(QRectF(0, 0, 20, 20));
        p.drawText(QPointF(50, 80), QStringLiteral("Outside"));
    }) << rectangle(QRectF(0, 0, 20, 20)) << QPoint(5, 5);
    QTest::newRow("a clip ends with the state that set it") << Painting([](QPainter& p) {
        p.save();
        p.setClipRect(QRectF(0, 0, 10, 10));
        p.restore();
        p.fillRect(QRectF(50, 50, 20, 20), Qt::black);
    }) << rectangle(QRectF(50, 50, 20, 20)) << QPoint(60, 60);
}

void SvgFillEngineTest::nothingShowsOutsideTheClip() {
    QFETCH(Painting, paint);
    QFETCH(QPainterPath, allowed);
    QFETCH(QPoint, inked);
    const QImage drawn = drawnThroughSvg(paint);
    QVERIFY2(drawn.pixel(inked) != qRgb(255, 255, 255), "what the clip lets through is missing");
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // A pixel of slack for smoothing at the clip's edge.
            if (drawn.pixel(x, y) != qRgb(255, 255, 255) && !allowed.intersects(QRectF(x - 1, y - 1, 3, 3))) {
                QFAIL(qPrintable(QStringLiteral("ink outside the clip at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(SvgFillEngineTest)
#include "SvgFillEngineTest.moc"
