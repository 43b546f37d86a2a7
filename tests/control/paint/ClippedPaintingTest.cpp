// At a high zoom the painter cuts long outlines and skips text and images outside the device; what
// shows must not change. Each case paints the same page once into a small window on it and once into
// a canvas that holds all of its drawing, and compares the window's pixels; the strokes drawn in
// device pixels and in bands are held against Qt's own stroke of the same outline.

#include "ImageDifference.h"
#include "control/paint/DevicePaths.h"
#include "control/paint/ImagePainter.h"
#include "control/paint/PagePainter.h"
#include "control/paint/PictureCache.h"
#include "control/paint/ShapePainter.h"
#include "control/paint/StrokeClipper.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPicture>
#include <QRadialGradient>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace DrawingViewer;

namespace {

// At 384 pixels to the inch, kWindow covers page inches 1.5625 to 2.1875 across and about 1.302 to
// 1.719 down.
constexpr double kScale = 384.0;         // pixels per inch: 400 %
// The window lies inside kCanvas, so cropping the whole canvas to it gives the pixels the window
// should show.
const QRect kWindow(600, 500, 240, 160); // of the canvas, in pixels
// 2400 pixels at kScale is 6.25 inches each way; windowShowsWhatTheWholePageShows checks that
// every shape, with a margin, fits inside, so the whole canvas cuts off nothing the window shows.
const QSize kCanvas(2400, 2400);

// Gives a shape along `path` with a visible stroke of the given width, cap and join in one fixed
// blue; the rest of its look is left as DrawingShape makes it.
DrawingShape outlined(const QPainterPath& path, double widthInches, Qt::PenCapStyle cap,
                      Qt::PenJoinStyle join) {
    DrawingShape shape;
    shape.path = path;
    shape.look->stroke.visible = true;
    shape.look->stroke.color = QColor(20, 40, 160);
    shape.look->stroke.widthInches = widthInches;
    shape.look->stroke.cap = cap;
    shape.look->stroke.join = join;
    return shape;
}

// The translation comes before the scale, so `offset` counts device pixels: painting at -(600,
// 500) puts canvas pixel (600, 500) at the image's (0, 0), which is how the window image lines up
// with whole.copy(kWindow). The white fill is what inkPixels counts against.
QImage paint(const DrawingPage& page, QSize size, QPointF offset) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(offset);
    painter.scale(kScale, kScale);
    PagePainter pagePainter;
    pagePainter.paint(painter, page, PagePainter::Options{});
    return image;
}

// Counts every pixel that is not exactly white, so faint antialiased edge pixels count as ink too.
int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return count;
}

// The first point starts the path and each later one draws a line to it; an empty list gives an
// empty path, and `closed` joins the last point back to the first.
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

// QTest runs the private slots in the order declared; each slot ending in _data fills the rows for
// the slot of the same name without it, which then runs once per row.
class ClippedPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsWhatTheWholePageShows_data();
    void windowShowsWhatTheWholePageShows();
    void cutEndsLieOnTheRectanglesEdge();
    void curvedAndInsideSubpathsAreKeptWhole();
    void deviceStrokeDrawsAsQtsOwn_data();
    void deviceStrokeDrawsAsQtsOwn();
    void curveInDevicePixelsIsTruerThanQtsOwn();
    void deviceFillDrawsAsQtsOwn_data();
    void deviceFillDrawsAsQtsOwn();
    void cachedPictureShowsWhatThePictureDraws();
    void dashedHairlineShowsItsGapsOnlyWhenTheyReachAPixel_data();
    void dashedHairlineShowsItsGapsOnlyWhenTheyReachAPixel();
};

// Every row is a letter-sized page holding one item, placed by offsets from `centre` so that it
// falls where the window is.
void ClippedPaintingTest::windowShowsWhatTheWholePageShows_data() {
    QTest::addColumn<DrawingPage>("page");
    // QRect::center rounds down: (600 + 839) / 2 gives 719 and (500 + 659) / 2 gives 579, so the
    // centre is near (1.872, 1.508) inches.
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
    // The frame runs from about (1.672, 1.408) to (3.172, 1.908) inches, past the window's right
    // edge at 2.1875 and its bottom at 1.719, so both edges cut its text.
    TextFrame frame;
    frame.rectInches = QRectF(centre - QPointF(0.2, 0.1), QSizeF(1.5, 0.5));
    TextParagraph paragraph;
    // The span keeps TextSpan's default font settings; only its text is set.
    paragraph.spans.append(TextSpan{});
    paragraph.spans.first().text = QStringLiteral("Shown at 400 %");
    frame.paragraphs.append(paragraph);
    QTest::newRow("text crossing the window's edge") << pageWith(frame);
}

void ClippedPaintingTest::windowShowsWhatTheWholePageShows() {
    QFETCH(DrawingPage, page);
    // Only shapes are checked; the text frame's extent depends on its layout and is not measured
    // here.
    for (const DrawingItem& item : page.items) {
        if (const auto* shape = std::get_if<DrawingShape>(&item)) {
            // The 0.1 inch margin, 38.4 pixels at kScale, leaves room for the pen around the
            // outline, which is at most 0.05 inch wide here.
            const QRectF reach = shape->path.controlPointRect().adjusted(-0.1, -0.1, 0.1, 0.1);
            QVERIFY(QRectF(QPointF(), QSizeF(kCanvas) / kScale).contains(reach));
        }
    }
    const QImage whole = paint(page, kCanvas, QPointF());
    const QImage window = paint(page, kWindow.size(), -QPointF(kWindow.topLeft()));
    const QImage expected = whole.copy(kWindow);
    // Without ink in the window, two blank images would match and the case would prove nothing.
    QVERIFY2(inkPixels(expected) > 200, "the case must put ink into the window");
    // Antialiasing may round an edge pixel differently; nothing else may differ.
    QVERIFY2(ImageDifference::largest(window, expected) <= 8, "the window differs from the whole page");
}

// The box from (5, 5) to (20, 20) leaves the 10 by 10 rectangle at (10, 5) and comes back at (5,
// 10); every end of a cut piece must lie on one of the rectangle's four edges, as those crossings
// do.
void ClippedPaintingTest::cutEndsLieOnTheRectanglesEdge() {
    const QRectF rect(0.0, 0.0, 10.0, 10.0);
    // A closed box whose first corner lies inside and whose other corners lie outside.
    const QPainterPath box = polyline({{5, 5}, {20, 5}, {20, 20}, {5, 20}}, true);
    const QPainterPath cut = StrokeClipper::clipToRect(box, rect);
    QVERIFY(!cut.isEmpty());
    // The ends gathered are each subpath's first point, the last point before each later subpath
    // starts, and the path's very last point.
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
        // qFuzzyCompare fails against zero, so the edges at 0 are tested with qFuzzyIsNull
        // instead.
        const bool onEdge = qFuzzyCompare(end.x(), 10.0) || qFuzzyCompare(end.y(), 10.0) ||
                            qFuzzyIsNull(end.x()) || qFuzzyIsNull(end.y());
        QVERIFY2(onEdge, qPrintable(QStringLiteral("an end at %1, %2").arg(end.x()).arg(end.y())));
    }
    // The inside corner must survive the cut and not be lost with the outside part.
    QVERIFY(cut.controlPointRect().contains(QPointF(5, 5)));
}

// The ellipse at (9, 9) with radius 5 reaches to 14, past the rectangle, yet because it is curved
// it must come back untouched, as must the triangle lying wholly inside; so every element, curve
// data included, is compared by point and type.
void ClippedPaintingTest::curvedAndInsideSubpathsAreKeptWhole() {
    const QRectF rect(0.0, 0.0, 10.0, 10.0);
    QPainterPath path;
    path.addEllipse(QPointF(9.0, 9.0), 5.0, 5.0);           // curved, reaching out
    path.addPath(polyline({{1, 1}, {4, 1}, {4, 4}}, true)); // inside
    const QPainterPath cut = StrokeClipper::clipToRect(path, rect);
    QCOMPARE(cut.elementCount(), path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        QCOMPARE(QPointF(cut.elementAt(i)), QPointF(path.elementAt(i)));
        QCOMPARE(cut.elementAt(i).type, path.elementAt(i).type);
    }
}

namespace {

// A default QRect is empty, so `{}` in the clip field means no clip.
struct StrokeCase {
    QPainterPath path; // inches
    QPen pen;
    QTransform toDevice;
    QRect clip; // in device pixels; empty for none
};

// The clip is set while the transform is still the identity, so it stays in device pixels; both
// ways share the canvas, antialiasing, clip and transform, which leaves the stroking call as the
// only difference.
QImage strokedBy(const StrokeCase& c, bool inDevicePixels) {
    QImage image(QSize(900, 700), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!c.clip.isEmpty()) {
        painter.setClipRect(c.clip);
    }
    painter.setWorldTransform(c.toDevice);
    if (!inDevicePixels) {
        painter.strokePath(c.path, c.pen);
    } else {
        DevicePaths::strokePath(painter, c.path, c.pen);
    }
    return image;
}

// The share of pixels, in thousandths of the inked ones, that differ by more than `tolerance`.
int differingPerMille(const QImage& a, const QImage& b, int tolerance) {
    // Every pixel is compared, blank ones too, by the largest of its red, green and blue
    // differences; alpha is left out. Dividing by a's ink pixels, at least 1 so that a blank image
    // cannot divide by zero, scales the count to the drawing: 3 differing pixels against 1500
    // inked give 2 per mille, and the integer division drops the rest.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            differing += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                   std::abs(qBlue(p) - qBlue(q))}) > tolerance;
        }
    }
    // For the 900 by 700 images compared here, 1000 times the count stays below 6.3e8, inside an
    // int.
    return 1000 * differing / std::max(1, inkPixels(a));
}

// The width is in inches because the painter's world transform scales the pen along with the path;
// caps are flat in every case.
QPen strokePen(double widthInches, QColor color, Qt::PenJoinStyle join = Qt::MiterJoin) {
    QPen pen(color, widthInches, Qt::SolidLine, Qt::FlatCap, join);
    return pen;
}

} // namespace

// StrokeCase must be a registered metatype to serve as a QTest column and be read back by QFETCH.
Q_DECLARE_METATYPE(StrokeCase)

void ClippedPaintingTest::deviceStrokeDrawsAsQtsOwn_data() {
    QTest::addColumn<StrokeCase>("stroke");
    // Translating and then scaling maps an inch point p to 384 p minus (300.5, 200.25): the
    // zigzag's first corner (1.0, 1.3) lands at (83.5, 298.95), off the pixel grid, and its
    // lowest, (1.4, 2.2), at y 644.55, still on the 700-pixel canvas.
    QTransform zoomed; // 400 %, the page scrolled
    zoomed.translate(-300.5, -200.25);
    zoomed.scale(kScale, kScale);
    // The rotation comes after the scale, so it turns the page in inches about its origin.
    QTransform turned = zoomed;
    turned.rotate(17.0);
    const QPainterPath zigzag =
        polyline({{1.0, 1.3}, {2.6, 0.7}, {2.55, 1.9}, {2.3, 1.2}, {1.4, 2.2}, {1.45, 1.6}}, true);
    // At kScale the pens in these rows are 1.536, 11.52, 7.68 and 3.84 pixels wide for 0.004,
    // 0.03, 0.02 and 0.01 inches.
    QTest::newRow("sharp closed zigzag, in bands")
        << StrokeCase{zigzag, strokePen(0.004, QColor(20, 40, 160)), zoomed, {}};
    QTest::newRow("wide pen with miters, in bands")
        << StrokeCase{zigzag, strokePen(0.03, QColor(160, 30, 20)), zoomed, {}};
    // At alpha 110, a crossing painted twice would come out darker than Qt's single pass.
    QTest::newRow("translucent pen over its own crossings")
        << StrokeCase{zigzag, strokePen(0.02, QColor(0, 120, 0, 110), Qt::RoundJoin), zoomed, {}};
    QTest::newRow("under a clip of the window")
        << StrokeCase{zigzag, strokePen(0.01, QColor(20, 40, 160)), zoomed, QRect(250, 180, 310, 230)};
    QTest::newRow("turned page") << StrokeCase{zigzag, strokePen(0.01, QColor(20, 40, 160)), turned, {}};
    QPen dashed = strokePen(0.01, QColor(20, 40, 160));
    // Qt counts dash lengths in pen widths, so at 0.01 inch the dashes are 15.36 pixels long with
    // 7.68-pixel gaps.
    dashed.setDashPattern({4.0, 2.0});
    QTest::newRow("dashed, whole") << StrokeCase{zigzag, dashed, zoomed, {}};
}

// Qt's own stroke is the reference, and it must carry ink so that an empty pair cannot pass.
void ClippedPaintingTest::deviceStrokeDrawsAsQtsOwn() {
    QFETCH(StrokeCase, stroke);
    const QImage own = strokedBy(stroke, false);
    const QImage device = strokedBy(stroke, true);
    QVERIFY2(inkPixels(own) > 1000, "the case must put ink on the canvas");
    // An edge pixel may round a little differently; a seam between bands, a lost join or a pixel
    // painted twice would differ by far more, and in many pixels.
    const int differing = differingPerMille(own, device, 24);
    QVERIFY2(differing <= 2, qPrintable(QStringLiteral("%1 per mille of the pixels differ").arg(differing)));
}

void ClippedPaintingTest::curveInDevicePixelsIsTruerThanQtsOwn() {
    // An ellipse whose every pixel's true coverage follows from its distance to the outline.
    const QPointF centre(1.9, 1.6);
    const QSizeF radii(0.9, 0.7);
    const double halfWidthInches = 0.01;
    QPainterPath ellipse;
    ellipse.addEllipse(centre, radii.width(), radii.height());
    QTransform zoomed;
    zoomed.translate(-300.5, -200.25);
    zoomed.scale(kScale, kScale);
    // The pen is twice halfWidthInches, 0.02 inch or 7.68 pixels, and black so that a pixel's gray
    // level reads back its coverage.
    const StrokeCase stroke{ellipse, strokePen(2 * halfWidthInches, Qt::black), zoomed, {}};
    const QImage own = strokedBy(stroke, false);
    const QImage device = strokedBy(stroke, true);

    // The centre maps to (429.1, 414.15) pixels, the radii become 345.6 and 268.8, and the half
    // width becomes 3.84.
    const QPointF c = zoomed.map(centre);
    const double rx = radii.width() * kScale;
    const double ry = radii.height() * kScale;
    const double halfWidth = halfWidthInches * kScale;
    double ownError = 0.0;
    double deviceError = 0.0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            // Each pixel is sampled at its centre.
            const QPointF p = QPointF(x + 0.5, y + 0.5) - c;
            // The distance to the ellipse, to first order: its implicit function over its gradient.
            const double f = p.x() * p.x() / (rx * rx) + p.y() * p.y() / (ry * ry) - 1.0;
            const double gradient = std::hypot(2 * p.x() / (rx * rx), 2 * p.y() / (ry * ry));
            // The gradient vanishes only at the centre, which is then treated as far from the
            // outline.
            const double distance = gradient > 0.0 ? std::abs(f / gradient) : 1e9;
            // Pixels beyond twice the half width, 7.68 pixels, are left out of the score.
            if (distance > 2 * halfWidth) {
                continue;
            }
            // A pixel's coverage is the band's overlap with a one-pixel span around its centre: a
            // distance of 3.84 gives coverage 0.5 and gray 127.5, a distance of 3.34 or less gives
            // black, and 4.34 or more gives white.
            const double expected = 255.0 * (1.0 - std::clamp(halfWidth + 0.5 - distance, 0.0, 1.0));
            ownError += std::abs(qGray(own.pixel(x, y)) - expected);
            deviceError += std::abs(qGray(device.pixel(x, y)) - expected);
        }
    }
    // Only the sums are compared, so the device stroke may be off at single pixels as long as its
    // total error is no larger.
    QVERIFY2(
        deviceError <= ownError,
        qPrintable(QStringLiteral("off by %1 in all against Qt's own %2").arg(deviceError).arg(ownError)));
}

namespace {

// The gradient is given in inches, like the path, so the world transform carries both to the
// device.
struct FillCase {
    QPainterPath path; // inches
    QBrush brush;      // its gradient in inches
    QTransform toDevice;
};

// Same setup as strokedBy, without a clip.
QImage filledBy(const FillCase& c, bool inDevicePixels) {
    QImage image(QSize(900, 700), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(c.toDevice);
    if (inDevicePixels) {
        DevicePaths::fillPath(painter, c.path, c.brush);
    } else {
        painter.fillPath(c.path, c.brush);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(FillCase)

void ClippedPaintingTest::deviceFillDrawsAsQtsOwn_data() {
    QTest::addColumn<FillCase>("fill");
    QTransform zoomed;
    zoomed.translate(-300.5, -200.25);
    zoomed.scale(kScale, kScale);
    QTransform turned = zoomed;
    turned.rotate(-23.0);
    // The rounded rect partly overlaps the ellipse, and under QPainterPath's default odd-even rule
    // the overlap stays unfilled, which gives the fill inner curved edges as well as outer ones.
    QPainterPath blob;
    blob.addEllipse(QPointF(1.9, 1.6), 0.9, 0.7);
    blob.addRoundedRect(QRectF(1.2, 1.0, 0.8, 0.5), 0.2, 0.2);
    QLinearGradient linear(QPointF(1.0, 1.0), QPointF(2.6, 2.2));
    linear.setColorAt(0.0, QColor(250, 220, 40));
    linear.setColorAt(1.0, QColor(20, 60, 200));
    QRadialGradient radial(QPointF(1.4, 1.2), 1.1);
    radial.setColorAt(0.0, Qt::white);
    radial.setColorAt(1.0, QColor(120, 0, 90));
    // The QColor converts to a solid QBrush.
    QTest::newRow("solid curves") << FillCase{blob, QColor(200, 30, 30), zoomed};
    QTest::newRow("linear gradient") << FillCase{blob, linear, zoomed};
    QTest::newRow("radial gradient on a turned page") << FillCase{blob, radial, turned};
    QTest::newRow("translucent") << FillCase{blob, QColor(0, 120, 0, 100), turned};
}

void ClippedPaintingTest::deviceFillDrawsAsQtsOwn() {
    QFETCH(FillCase, fill);
    const QImage own = filledBy(fill, false);
    const QImage device = filledBy(fill, true);
    // The blob covers far more than 10000 pixels; a lower count means the case drew wrongly or off
    // the canvas.
    QVERIFY2(inkPixels(own) > 10000, "the case must put ink on the canvas");
    // Only the curves' edge pixels may round a little differently.
    const int differing = differingPerMille(own, device, 24);
    QVERIFY2(differing <= 2, qPrintable(QStringLiteral("%1 per mille of the pixels differ").arg(differing)));
}

void ClippedPaintingTest::cachedPictureShowsWhatThePictureDraws() {
    QPicture picture;
    {
        // The recorder must end, here by leaving the scope, before the picture holds the commands
        // to play back.
        QPainter recorder(&picture);
        recorder.setPen(QPen(Qt::darkBlue, 40.0));
        recorder.setBrush(QColor(240, 160, 20));
        recorder.drawEllipse(QRectF(100, 100, 1600, 900));
        recorder.drawLine(QPointF(0, 1000), QPointF(2000, 0));
    }
    // Sets the picture's extent to 2000 by 1000 in its own units rather than leaving it to what
    // the recorded commands reach.
    picture.setBoundingRect(QRect(0, 0, 2000, 1000));
    DrawingImage image;
    image.rectInches = QRectF(0.5, 0.25, 2.0, 1.0);
    image.picture = picture;

    // One cache serves all the views in turn, so each view after the first meets what the previous
    // one left in it.
    PictureCache cache;
    // Painted, scrolled by whole pixels (the pixels kept serve), zoomed (they are made anew), and
    // scrolled by a fraction (made anew again): each time as the picture itself draws.
    const struct {
        double scale;
        QPointF offset;
    } views[] = {{96.0, {10.3, 20.7}}, {96.0, {15.3, 17.7}}, {150.0, {-30.0, 4.5}}, {150.0, {-29.5, 4.5}}};
    // The first two views differ by (5, -3) whole pixels, and the last two by half a pixel across.
    for (const auto& view : views) {
        QImage direct(QSize(420, 260), QImage::Format_ARGB32_Premultiplied);
        // QImage shares its data until written, so filling each canvas gives the two their own
        // pixels.
        QImage cached = direct;
        // Both canvases get the same transform and hints; only the drawing call differs.
        for (QImage* canvas : {&direct, &cached}) {
            canvas->fill(Qt::white);
            QPainter painter(canvas);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(view.offset);
            painter.scale(view.scale, view.scale);
            if (canvas == &cached) {
                // paint returns true when it has drawn the image itself.
                QVERIFY(cache.paint(painter, image));
            } else {
                ImagePainter::paint(painter, image, false);
            }
        }
        QVERIFY2(inkPixels(direct) > 5000, "the view must show the picture");
        QVERIFY2(ImageDifference::largest(direct, cached) <= 8,
                 qPrintable(QStringLiteral("at %1 x, offset %2, %3")
                                .arg(view.scale)
                                .arg(view.offset.x())
                                .arg(view.offset.y())));
    }
    // Far too large at the zoom to keep as pixels, the second reaching further past the device than
    // whole pixels can count: the cache declines, the caller draws.
    const struct {
        double scale;
        QRectF rectInches;
    } tooLarge[] = {{4000.0, image.rectInches}, {96.0, QRectF(-1e9, 0.25, 1e9 + 1.0, 1.0)}};
    // At 4000 pixels to the inch, the 2 by 1 inch image would need 8000 by 4000 pixels; the second
    // rect starts 1e9 inches to the left, 9.6e10 pixels at 96 to the inch, beyond what an int
    // holds.
    for (const auto& view : tooLarge) {
        DrawingImage large = image;
        large.rectInches = view.rectInches;
        QImage canvas(QSize(64, 64), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        painter.scale(view.scale, view.scale);
        // A false return leaves the drawing to the caller.
        QVERIFY(!cache.paint(painter, large));
    }
}

// At 96 pixels to the inch these widths are about 0.0192, 0.96 and 2.88 pixels.
void ClippedPaintingTest::dashedHairlineShowsItsGapsOnlyWhenTheyReachAPixel_data() {
    QTest::addColumn<double>("widthInches");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("a fiftieth of a pixel wide: solid") << 0.0002 << false;
    QTest::newRow("near a pixel wide: dashed") << 0.01 << true;
    QTest::newRow("three pixels wide: dashed") << 0.03 << true;
}

// Dash lengths count in stroke widths, the way libvisio gives them in per cent of the width.
void ClippedPaintingTest::dashedHairlineShowsItsGapsOnlyWhenTheyReachAPixel() {
    QFETCH(double, widthInches);
    QFETCH(bool, gaps);
    DrawingShape line;
    line.path.moveTo(0.1, 0.5);
    line.path.lineTo(1.9, 0.5);
    line.look->stroke.visible = true;
    line.look->stroke.color = Qt::black;
    line.look->stroke.widthInches = widthInches;
    // Dashes and gaps are two widths each: 0.0004 inch, about 0.04 pixels, at the thinnest width,
    // 1.92 pixels at 0.01 and 5.76 at 0.03.
    line.look->stroke.dashPattern = {2.0, 2.0, 2.0, 2.0};
    // 192 by 96 pixels is 2 by 1 inches at the 96 pixels to the inch set below; the line runs
    // along y 48 from x 9.6 to 182.4.
    QImage canvas(192, 96, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(96.0, 96.0);
    ShapePainter::paint(painter, line);
    painter.end();
    int blank = 0;
    // Columns 20 to 171 lie within the line's ends and rows 44 to 51 straddle it, so a column is
    // blank only where a gap falls.
    for (int x = 20; x < 172; ++x) {
        int darkest = 255;
        for (int y = 44; y < 52; ++y) {
            darkest = std::min(darkest, qGray(canvas.pixel(x, y)));
        }
        // A column counts as blank when even its darkest pixel is lighter than 200.
        blank += darkest > 200;
    }
    // More than ten blank columns counts as gaps showing.
    QCOMPARE(blank > 10, gaps);
}

// QTEST_MAIN gives the test its application object and runs the slots.
QTEST_MAIN(ClippedPaintingTest)
#include "ClippedPaintingTest.moc"
