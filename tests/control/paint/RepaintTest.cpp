// A repaint visits only the items that meet what it paints, and a view's repaint at the same zoom
// copies the tiles it kept. The index over a page's items must find exactly what a scan of every
// item finds; a page painted in pieces, each under its own clip as a scrolled or uncovered window is
// painted, must match the page painted whole; and what the tiles give back must match a fresh paint.

#include "DrawingFixtures.h"
#include "ImageDifference.h"
#include "control/import/DocumentImporter.h"
#include "control/paint/ItemIndex.h"
#include "control/paint/PagePainter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace DrawingViewer;

namespace {

ImportResult importOf(const QString& path) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        ImportResult unread;
        unread.failure = ImportResult::Failure::Unreadable;
        return unread;
    }
    return DocumentImporter::importBytes(input.readAll(), QFileInfo(path).fileName());
}

bool meetsByScan(const QRectF& a, const QRectF& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

std::vector<int> scan(const std::vector<QRectF>& bounds, const QRectF& rect) {
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
        const QRectF& b = bounds[static_cast<size_t>(i)];
        const bool finite =
            qIsFinite(b.left()) && qIsFinite(b.right()) && qIsFinite(b.top()) && qIsFinite(b.bottom());
        if (finite && b.width() >= 0 && b.height() >= 0 && rect.width() >= 0 && rect.height() >= 0 &&
            meetsByScan(b, rect)) {
            found.push_back(i);
        }
    }
    return found;
}

QRectF randomRect(QRandomGenerator& random, double extent, double largest) {
    const double x = random.bounded(extent * 1.2) - extent * 0.1;
    const double y = random.bounded(extent * 1.2) - extent * 0.1;
    // Every tenth is a line along an axis, with no area.
    const bool line = random.bounded(10) == 0;
    const double w = random.bounded(largest);
    const double h = line ? 0.0 : random.bounded(largest);
    return {x, y, w, h};
}

QImage painted(const DrawingPage& page, double scale, const QSize& size, const QRect& clip) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (clip.isValid()) {
        painter.setClipRect(clip);
    }
    painter.scale(scale, scale);
    PagePainter pagePainter;
    pagePainter.paint(painter, page, PagePainter::Options{});
    return image;
}

// Thick outlines, arrowheads and shadows, which reach past their paths, scattered so that tile edges
// fall near all of them.
DrawingPage reachingShapesPage() {
    DrawingPage page;
    page.sizeInches = QSizeF(12, 9);
    QRandomGenerator random(7u);
    ShapeMarker arrow;
    arrow.outline.moveTo(50, 0);
    arrow.outline.lineTo(100, 100);
    arrow.outline.lineTo(0, 100);
    arrow.outline.closeSubpath();
    arrow.viewBox = QRectF(0, 0, 100, 100);
    arrow.widthInches = 0.4;
    for (int i = 0; i < 80; ++i) {
        DrawingShape shape;
        const QPointF from(random.bounded(12.0), random.bounded(9.0));
        shape.path.moveTo(from);
        shape.path.lineTo(from + QPointF(random.bounded(2.0) - 1.0, random.bounded(2.0) - 1.0));
        shape.look->stroke.visible = true;
        shape.look->stroke.color = QColor::fromHsv(i * 17 % 360, 200, 160);
        shape.look->stroke.widthInches = 0.05 + random.bounded(0.2);
        shape.look->stroke.join = Qt::MiterJoin;
        if (i % 2) {
            shape.look->endMarker = arrow;
        }
        if (i % 3 == 0) {
            shape.look->shadow.visible = true;
            shape.look->shadow.offsetInches = QPointF(0.15, 0.15);
        }
        page.items.emplace_back(std::move(shape));
    }
    return page;
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void indexFindsWhatAScanFinds_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("largest"); // the largest item's side, in shares of the page
        QTest::newRow("no items") << 0 << 0.1;
        QTest::newRow("one item") << 1 << 0.1;
        QTest::newRow("small items") << 2000 << 0.01;
        QTest::newRow("items of every size, some across the page") << 2000 << 1.5;
    }
    void indexFindsWhatAScanFinds() {
        QFETCH(int, items);
        QFETCH(double, largest);
        QRandomGenerator random(20261217u + static_cast<quint32>(items));
        const double extent = 100.0;
        std::vector<QRectF> bounds;
        for (int i = 0; i < items; ++i) {
            bounds.push_back(randomRect(random, extent, largest * extent));
        }
        // Some that are never found: a negative size, an infinite edge.
        if (items > 1) {
            bounds[0] = QRectF(10, 10, -5, 5);
            bounds[1] = QRectF(0, 0, qInf(), 5);
        }
        const ItemIndex index(bounds);
        for (int query = 0; query < 500; ++query) {
            const QRectF rect = randomRect(random, extent, query % 50 == 0 ? extent * 2 : extent * 0.2);
            QCOMPARE(index.itemsMeeting(rect), scan(bounds, rect));
        }
        // A point, and a query that misses every item.
        QCOMPARE(index.itemsMeeting(QRectF(50, 50, 0, 0)), scan(bounds, QRectF(50, 50, 0, 0)));
        QVERIFY(index.itemsMeeting(QRectF(1e6, 1e6, 1, 1)).empty());
    }

    // A page of extreme proportions, and queries far past it, as damaged drawings and deep zooms give.
    void indexOfAnExtremePageFindsWhatAScanFinds() {
        QRandomGenerator random(42u);
        std::vector<QRectF> bounds;
        for (int i = 0; i < 500; ++i) {
            bounds.emplace_back(random.bounded(1e11), random.bounded(1e-7), random.bounded(1e9), 0.0);
        }
        const ItemIndex index(bounds);
        const QRectF queries[] = {{-1e15, -1e15, 2e15, 2e15},
                                  {1e14, 0, 1, 1},
                                  {-1e14, -1, 1e14, 2},
                                  {5e10, 0, 1e9, 1e-3},
                                  {0, 0, 0, 0}};
        for (const QRectF& rect : queries) {
            QCOMPARE(index.itemsMeeting(rect), scan(bounds, rect));
        }
    }

    // Tiles of odd sizes, so that their edges cross shapes, text and lines everywhere.
    void tiledPaintMatchesWholePaint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("scale");
        QTest::newRow("thick outlines, arrowheads, shadows") << QString() << 96.0;
        QTest::newRow("network at 100 %") << QStringLiteral("asposenet-BNetwork.vsd") << 96.0;
        QTest::newRow("flow chart at 250 %") << QStringLiteral("poi-60489.vsdx") << 240.0;
    }
    void tiledPaintMatchesWholePaint() {
        QFETCH(QString, file);
        QFETCH(double, scale);
        DrawingPage page = reachingShapesPage();
        if (!file.isEmpty()) {
            REQUIRE_CORPUS_FILE(path, file);
            QFile input(path);
            QVERIFY(input.open(QIODevice::ReadOnly));
            const ImportResult result = DocumentImporter::importBytes(input.readAll(), file);
            QVERIFY(result.succeeded());
            page = result.document->pages.front();
        }
        const QSize size = (page.sizeInches * scale).toSize().boundedTo(QSize(2400, 2400));

        const QImage whole = painted(page, scale, size, QRect());
        QImage tiled(size, QImage::Format_ARGB32_Premultiplied);
        tiled.fill(Qt::black);
        const QSize tile(173, 119);
        for (int y = 0; y < size.height(); y += tile.height()) {
            for (int x = 0; x < size.width(); x += tile.width()) {
                const QRect clip(QPoint(x, y), tile);
                const QImage part = painted(page, scale, size, clip);
                QPainter copy(&tiled);
                copy.drawImage(clip.topLeft(), part, clip);
            }
        }
        // A long outline is cut at the clip before it is stroked; its antialiasing may then differ
        // by a few levels. A missing or doubled item differs by far more.
        QVERIFY2(ImageDifference::largest(tiled, whole) <= 8, "a tile differs from the whole page");
    }

    // Letters cut by the device's edge or by the clip are drawn as the same letters whole: Qt's raster
    // engine blends a cut glyph otherwise, which a view's edge, a tile's or a clipped repaint shows.
    // The view's edge and the clip run through a word of the flow chart's Calibri.
    void lettersCutShortMatchThemWhole_data() {
        QTest::addColumn<bool>("clipped");
        QTest::newRow("the device's left edge") << false;
        QTest::newRow("a clip") << true;
    }
    void lettersCutShortMatchThemWhole() {
        QFETCH(bool, clipped);
        REQUIRE_CORPUS_FILE(path, QStringLiteral("poi-60489.vsdx"));
        const ImportResult result = importOf(path);
        QVERIFY(result.succeeded());
        const DrawingPage& page = result.document->pages.front();
        const auto paintAt = [&](QPoint origin, const QSize& size, const QRect& clip) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (clip.isValid()) {
                painter.setClipRect(clip);
            }
            painter.translate(origin);
            painter.scale(240.0, 240.0);
            PagePainter().paint(painter, page, PagePainter::Options{});
            return image;
        };
        const QPoint wide(-400, -330), cutAt(-520, -330);
        const QImage whole = paintAt(wide, QSize(1400, 700), QRect());
        const QRect shown(wide - cutAt, QSize(900, 700)); // the cut view within the whole one
        const QImage part =
            clipped ? paintAt(wide, whole.size(), shown).copy(shown) : paintAt(cutAt, shown.size(), QRect());
        QVERIFY2(ImageDifference::largest(part, whole.copy(shown)) <= 8,
                 "cut letters differ from whole ones");
    }

    // Scrolled by whole pixels, uncovered in a strip, zoomed: each time as a fresh paint draws it.
    void repaintFromTilesMatchesAFreshPaint() {
        REQUIRE_CORPUS_FILE(path, QStringLiteral("poi-60489.vsdx"));
        const ImportResult result = importOf(path);
        QVERIFY(result.succeeded());
        const DrawingPage& page = result.document->pages.front();
        const QSize view(900, 700);
        PagePainter viewPainter;
        const auto paintAt = [&](PagePainter& pagePainter, double scale, QPoint origin, const QRect& clip,
                                 bool keepTiles) {
            QImage image(view, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (clip.isValid()) {
                painter.setClipRect(clip);
            }
            painter.translate(origin);
            painter.scale(scale, scale);
            PagePainter::Options options;
            options.keepTiles = keepTiles;
            pagePainter.paint(painter, page, options);
            return image;
        };
        struct Step {
            double scale;
            QPoint origin;
            QRect clip;
        };
        const Step steps[] = {
            {240.0, QPoint(-300, -200), {}},
            {240.0, QPoint(-300, -200), {}},                     // all from tiles
            {240.0, QPoint(-337, -220), {}},                     // scrolled: some tiles new
            {240.0, QPoint(-337, -240), QRect(0, 680, 900, 20)}, // the strip a scroll step uncovers
            {300.0, QPoint(-500, -400), {}},                     // zoomed: the tiles start again
        };
        for (const Step& step : steps) {
            PagePainter fresh;
            const QImage expected = paintAt(fresh, step.scale, step.origin, step.clip, false);
            const QImage actual = paintAt(viewPainter, step.scale, step.origin, step.clip, true);
            QVERIFY(viewPainter.tilesKept() > 0);
            // Tiles are painted on a clear image and laid on the paper, and long outlines are cut at a
            // different edge: antialiasing may differ by a few levels, a missing item by far more.
            QVERIFY2(ImageDifference::largest(actual, expected) <= 8,
                     qPrintable(QStringLiteral("at %1, %2").arg(step.origin.x()).arg(step.origin.y())));
        }
    }

    // A paint cut short by its deadline shows what it has and goes on from there with the next one,
    // also after a scroll; once whole it matches a paint made in one go, so no item was left out
    // or painted twice (an edge painted twice is darker by far more than the tolerance).
    void aPaintCutShortGoesOnToTheWholePage() {
        REQUIRE_CORPUS_FILE(path, QStringLiteral("poi-60489.vsdx"));
        const ImportResult result = importOf(path);
        QVERIFY(result.succeeded());
        const DrawingPage& page = result.document->pages.front();
        const int items = static_cast<int>(page.items.size());
        const QSize view(900, 700);
        const auto paintAt = [&](PagePainter& pagePainter, QPoint origin, bool late, bool* whole) {
            QImage image(view, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(origin);
            painter.scale(240.0, 240.0);
            PagePainter::Options options;
            options.keepTiles = late;
            if (late) {
                options.deadline = QDeadlineTimer(0); // passed before it starts: one item a pass
            }
            *whole = pagePainter.paint(painter, page, options);
            return image;
        };
        PagePainter viewPainter;
        bool whole = true;
        const QPoint here(-300, -200), there(-520, -330);
        paintAt(viewPainter, here, true, &whole);
        QVERIFY(!whole);
        for (int i = 0; i < 5; ++i) {
            paintAt(viewPainter, here, true, &whole);
        }
        for (const QPoint origin : {there, here}) {
            QImage actual;
            int calls = 0;
            do {
                actual = paintAt(viewPainter, origin, true, &whole);
            } while (!whole && ++calls <= 4 * items);
            QVERIFY(whole);
            PagePainter fresh;
            const QImage expected = paintAt(fresh, origin, false, &whole);
            QVERIFY2(ImageDifference::largest(actual, expected) <= 8,
                     qPrintable(QStringLiteral("at %1, %2").arg(origin.x()).arg(origin.y())));
        }
    }
};

QTEST_MAIN(RepaintTest)
#include "RepaintTest.moc"
