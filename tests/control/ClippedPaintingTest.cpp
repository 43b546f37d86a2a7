// At a high zoom the painter cuts long outlines and skips text and images outside the device; what
// shows must not change. Each case paints the same page once into a small window on it and once into
// a canvas that holds all of its drawing, so nothing is cut there, and compares the window's pixels.

#include "control/PagePainter.h"
#include "control/StrokeClipper.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

constexpr double kScale = 384.0;         // pixels per inch: 400 %
const QRect kWindow(600, 500, 240, 160); // of the canvas, in pixels
const QSize kCanvas(2400, 2400);

DrawingShape outlined(const QPainterPath& path, double widthInches, Qt::PenCapStyle cap,
                      Qt::PenJoinStyle join) {
    DrawingShape shape;
    shape.path = path;
    shape.stroke.visible = true;
    shape.stroke.color = QColor(20, 40, 160);
    shape.stroke.widthInches = widthInches;
    shape.stroke.cap = cap;
    shape.stroke.join = join;
    return shape;
}

QImage paint(const DrawingPage& page, QSize size, QPointF offset) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(offset);
    painter.scale(kScale, kScale);
    PagePainter pagePainter;
    pagePainter.Paint(painter, page, PagePainter::Options{});
    return image;
}

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return count;
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed) {
    QPainterPath path;
    for (const QPointF& p : points) {
        path.elementCount() == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

} // namespace

class ClippedPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsWhatTheWholePageShows_data();
    void windowShowsWhatTheWholePageShows();
    void cutEndsLieOnTheRectanglesEdge();
    void curvedAndInsideSubpathsAreKeptWhole();
};

void ClippedPaintingTest::windowShowsWhatTheWholePageShows_data() {
    QTest::addColumn<DrawingPage>("page");
    const QPointF centre = QPointF(kWindow.center()) / kScale; // page inches at the window's centre
    auto pageWith = [](DrawingItem item) {
        DrawingPage page;
        page.sizeInches = QSizeF(8.5, 11.0);
        page.items.push_back(std::move(item));
        return page;
    };
    // A long connector through the window, with round ends and joins, as libvisio sends some.
    QTest::newRow("long line through the window") << pageWith(
        outlined(polyline({{0.3, 0.3}, centre + QPointF(0.6, 0.4), centre + QPointF(0.6, 3.0)}, false), 0.03,
                 Qt::RoundCap, Qt::RoundJoin));
    // A closed box whose first corner shows: the corner keeps its mitred join.
    QTest::newRow("closed box starting inside")
        << pageWith(outlined(polyline({centre - QPointF(0.1, 0.1), centre + QPointF(1.5, -0.1),
                                       centre + QPointF(1.5, 1.5), centre + QPointF(-0.1, 1.5)},
                                      true),
                             0.05, Qt::FlatCap, Qt::MiterJoin));
    // A sharp bend just outside the window whose miter reaches into it.
    QTest::newRow("miter reaching into the window") << pageWith(outlined(
        polyline({centre + QPointF(-1.5, 0.0), centre + QPointF(0.36, 0.02), centre + QPointF(-1.5, 0.05)},
                 false),
        0.04, Qt::SquareCap, Qt::MiterJoin));
    TextFrame frame;
    frame.rectInches = QRectF(centre - QPointF(0.2, 0.1), QSizeF(1.5, 0.5));
    TextParagraph paragraph;
    paragraph.spans.append(TextSpan{});
    paragraph.spans.first().text = QStringLiteral("Shown at 400 %");
    frame.paragraphs.append(paragraph);
    QTest::newRow("text crossing the window's edge") << pageWith(frame);
}

void ClippedPaintingTest::windowShowsWhatTheWholePageShows() {
    QFETCH(DrawingPage, page);
    for (const DrawingItem& item : page.items) {
        if (const auto* shape = std::get_if<DrawingShape>(&item)) {
            const QRectF reach = shape->path.controlPointRect().adjusted(-0.1, -0.1, 0.1, 0.1);
            QVERIFY(QRectF(QPointF(), QSizeF(kCanvas) / kScale).contains(reach));
        }
    }
    const QImage whole = paint(page, kCanvas, QPointF());
    const QImage window = paint(page, kWindow.size(), -QPointF(kWindow.topLeft()));
    const QImage expected = whole.copy(kWindow);
    QVERIFY2(inkPixels(expected) > 200, "the case must put ink into the window");
    // Antialiasing may round an edge pixel differently; nothing else may differ.
    QVERIFY2(largestDifference(window, expected) <= 8, "the window differs from the whole page");
}

void ClippedPaintingTest::cutEndsLieOnTheRectanglesEdge() {
    const QRectF rect(0.0, 0.0, 10.0, 10.0);
    // A closed box whose first corner lies inside and whose other corners lie outside.
    const QPainterPath box = polyline({{5, 5}, {20, 5}, {20, 20}, {5, 20}}, true);
    const QPainterPath cut = StrokeClipper::ClipToRect(box, rect);
    QVERIFY(!cut.isEmpty());
    QList<QPointF> ends;
    for (int i = 0; i < cut.elementCount(); ++i) {
        if (cut.elementAt(i).isMoveTo()) {
            ends << QPointF(cut.elementAt(i));
            if (i > 0) {
                ends << QPointF(cut.elementAt(i - 1));
            }
        }
    }
    ends << QPointF(cut.elementAt(cut.elementCount() - 1));
    for (const QPointF& end : ends) {
        const bool onEdge = qFuzzyCompare(end.x(), 10.0) || qFuzzyCompare(end.y(), 10.0) ||
                            qFuzzyIsNull(end.x()) || qFuzzyIsNull(end.y());
        QVERIFY2(onEdge, qPrintable(QStringLiteral("an end at %1, %2").arg(end.x()).arg(end.y())));
    }
    QVERIFY(cut.controlPointRect().contains(QPointF(5, 5)));
}

void ClippedPaintingTest::curvedAndInsideSubpathsAreKeptWhole() {
    const QRectF rect(0.0, 0.0, 10.0, 10.0);
    QPainterPath path;
    path.addEllipse(QPointF(9.0, 9.0), 5.0, 5.0);           // curved, reaching out
    path.addPath(polyline({{1, 1}, {4, 1}, {4, 4}}, true)); // inside
    const QPainterPath cut = StrokeClipper::ClipToRect(path, rect);
    QCOMPARE(cut.elementCount(), path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        QCOMPARE(QPointF(cut.elementAt(i)), QPointF(path.elementAt(i)));
        QCOMPARE(cut.elementAt(i).type, path.elementAt(i).type);
    }
}

QTEST_MAIN(ClippedPaintingTest)
#include "ClippedPaintingTest.moc"
