// An SVG page from drawlet-render is a document an SVG reader takes: it parses, states the page's
// size, keeps the text as text, and draws what the PNG of the same page shows, its shaded fills too,
// and nothing outside a shape that its fill is clipped to.

#include "DrawingFixtures.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kRender = QStringLiteral(DRAWLET_RENDER);

bool render(const QStringList& arguments) {
    QProcess process;
    process.start(kRender, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return false;
    }
    if (process.exitCode() != 0) {
        qWarning().noquote() << process.readAllStandardError();
    }
    return process.exitCode() == 0;
}

bool isInk(QRgb pixel) {
    return qGray(pixel) < 200;
}

// The share of `a`'s ink pixels that have ink in `b` within `reach` pixels.
double inkFoundIn(const QImage& a, const QImage& b, int reach) {
    qint64 ink = 0, found = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!isInk(a.pixel(x, y))) {
                continue;
            }
            ++ink;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy) {
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    near = b.rect().contains(p) && isInk(b.pixel(p));
                }
            }
            found += near;
        }
    }
    return ink == 0 ? 0.0 : double(found) / double(ink);
}

} // namespace

class SvgPageTest : public QObject {
    Q_OBJECT
private slots:
    void anSvgPageParsesAndDrawsWhatThePngShows_data();
    void anSvgPageParsesAndDrawsWhatThePngShows();
    void patternFillsStayInsideTheirShapes();
};

void SvgPageTest::anSvgPageParsesAndDrawsWhatThePngShows_data() {
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QSize>("size"); // at 96 units an inch
    QTest::addColumn<QString>("millimetres");
    QTest::addColumn<QString>("word");
    QTest::newRow("network, landscape Letter")
        << "asposenet-BNetwork.vsd" << QSize(1056, 816) << R"(width="279.4mm" height="215.9mm")"
        << "Server";
    QTest::newRow("flowchart, portrait Letter")
        << "asposenet-BFlowcht.vsdx" << QSize(816, 1056) << R"(width="215.9mm" height="279.4mm")"
        << "Research";
}

void SvgPageTest::anSvgPageParsesAndDrawsWhatThePngShows() {
    QFETCH(QString, drawing);
    QFETCH(QSize, size);
    QFETCH(QString, millimetres);
    QFETCH(QString, word);
    REQUIRE_CORPUS_FILE(path, drawing);
    QTemporaryDir dir;
    QVERIFY(render(
        {QStringLiteral("--format"), QStringLiteral("svg"), path, dir.filePath(QStringLiteral("svg"))}));
    QVERIFY(render(
        {QStringLiteral("--format"), QStringLiteral("png"), path, dir.filePath(QStringLiteral("png"))}));

    const QString svgPath = dir.filePath(QStringLiteral("svg/page-1.svg"));
    QFile file(svgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY2(svg.contains(">" + word.toUtf8()), "the page's text is not SVG text");
    QVERIFY2(svg.contains(millimetres.toUtf8()), "the SVG does not state the page's own size");
    // A reader without non-scaling strokes would draw each hairline an inch wide.
    QVERIFY2(!svg.contains("non-scaling-stroke"), "the SVG has strokes not every reader draws");

    QSvgRenderer renderer(svgPath);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::red); // the page's own white must cover it
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    QVERIFY(drawn.pixel(2, 2) == qRgb(255, 255, 255));

    const QImage png(dir.filePath(QStringLiteral("png/page-1.png")));
    QCOMPARE(png.size(), size);
    // Both from the same painter: what one shows, the other shows within two pixels, shaded fills
    // and hairlines included.
    const double pngInSvg = inkFoundIn(png, drawn, 2);
    const double svgInPng = inkFoundIn(drawn, png, 2);
    QVERIFY2(pngInSvg > 0.97, qPrintable(QStringLiteral("PNG ink found in the SVG: %1").arg(pngInSvg)));
    QVERIFY2(svgInPng > 0.97, qPrintable(QStringLiteral("SVG ink found in the PNG: %1").arg(svgInPng)));
}

// The generator writes no clip paths, so what the painter clips (a hatch to its shape) must come out
// clipped without one.
void SvgPageTest::patternFillsStayInsideTheirShapes() {
    QTemporaryDir dir;
    const QString drawing =
        DrawingFixtures::Write(dir, QStringLiteral("patterns.vdx"), DrawingFixtures::PatternFillDrawing());
    QVERIFY(render(
        {QStringLiteral("--format"), QStringLiteral("svg"), drawing, dir.filePath(QStringLiteral("svg"))}));
    QSvgRenderer renderer(dir.filePath(QStringLiteral("svg/page-1.svg")));
    QVERIFY(renderer.isValid());
    QImage drawn(QSize(384, 192), QImage::Format_RGB32); // 4 x 2 in at 96 units an inch
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();

    // The three 1 in boxes from (0.25, 0.5) in, 1.25 in apart; a pixel of slack for smoothing.
    QList<QRect> boxes;
    for (int box = 0; box < 3; ++box) {
        boxes << QRect(24 + box * 120, 48, 96, 96);
    }
    for (const QRect& box : boxes) {
        qint64 ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                ink += drawn.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY2(ink > box.width() * box.height() / 2, "a box lost its fill");
    }
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint point(x, y);
            const bool nearBox = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                return box.adjusted(-1, -1, 1, 1).contains(point);
            });
            if (!nearBox && drawn.pixel(point) != qRgb(255, 255, 255)) {
                QFAIL(qPrintable(QStringLiteral("ink outside the boxes at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(SvgPageTest)
#include "SvgPageTest.moc"
