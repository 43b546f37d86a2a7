// What only pixels and the window show: the page under the cursor while zooming, and the display
// options acting on the control's own parts.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ShapeDataPanel.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerWidget.h"
#include "tests/support/ScopedIconTheme.h"
#include "tests/support/ScopedPageViewTiming.h"

#include <QScrollBar>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using namespace DrawingViewer;

namespace {

constexpr double kPixelsPerInch = 96.0;

QPoint pixelOf(QPointF inches) {
    return (inches * kPixelsPerInch).toPoint();
}

// The bundled icons are drawn in a slate blue that neither the style's surface nor its (grey or
// black) text has.
int slatePixels(const QImage& pixels) {
    int slate = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c = pixels.pixelColor(x, y);
            slate += c.blue() - c.red() >= 15 && qGray(c.rgb()) < 200 ? 1 : 0;
        }
    }
    return slate;
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void zoomKeepsThePagePointUnderTheCursor();
    void aZoomStepOnASlowPageShowsTheFrameScaledFirst();
    void aSlowPageBuildsUpOverSeveralPaints();
    void optionsShowAndHideTheControlsParts();
    void pageTabsNameThePagesAndSwitchThem();
    void toolbarButtonsDrawTheirIconsWithoutAnIconTheme();
    void propertiesPagesAndTheDataPanelDrawTheirIconsWithoutAnIconTheme();
    void anEmptyViewerSaysHowToOpenADrawing();

private:
    DrawingDocument m_document;
    QTemporaryDir m_dir;
    QString m_drawing;
};

void ViewTest::initTestCase() {
    m_document = *DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing()).document;
    m_drawing =
        DrawingFixtures::Write(m_dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
}

void ViewTest::zoomKeepsThePagePointUnderTheCursor() {
    PagePainter painter;
    PageView view;
    view.resize(600, 450);
    view.show();
    view.setPage(&m_document.pages[0], &painter);
    view.setZoom(1.0);
    const QPoint cursor(330, 250); // where the page can scroll to keep it
    const QPointF pageOrigin = view.pageOrigin();
    const QPointF before = (QPointF(cursor) - pageOrigin) / view.scale();
    for (const double factor : {2.0, 1.7, 0.6}) {
        view.zoomBy(factor, cursor);
        const QPointF under = (QPointF(cursor) - view.pageOrigin()) / view.scale();
        QVERIFY2(std::abs(under.x() - before.x()) < 0.02 && std::abs(under.y() - before.y()) < 0.02,
                 qPrintable(QStringLiteral("zoom %1: %2,%3").arg(view.zoom()).arg(under.x()).arg(under.y())));
    }
    QVERIFY(std::abs(view.zoom() - 2.04) < 1e-9);
}

// On a page slow to paint, a zoom step first shows what was on screen, scaled about the anchor, so
// the step answers at once; the page drawn at the new zoom follows with the next event.
void ViewTest::aZoomStepOnASlowPageShowsTheFrameScaledFirst() {
    PagePainter painter;
    PageView view;
    view.resize(600, 450);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPage(&m_document.pages[0], &painter);
    view.setZoom(1.0);
    const QImage before = view.viewport()->grab().toImage();
    const QPoint anchor = view.pageOrigin().toPoint() + pixelOf({1.0, 1.3}); // in the red box, below its text
    const auto zoomTwiceAbout = [&] {
        view.setZoom(1.0);
        view.viewport()->grab();
        view.zoomBy(2.0, anchor);
        return view.viewport()->grab().toImage();
    };
    const QImage fresh = zoomTwiceAbout();

    QImage held;
    QImage after;
    {
        test::ScopedPageViewTiming timing;
        timing.setSlowPaint(std::chrono::milliseconds(0));
        held = zoomTwiceAbout();
        after = view.viewport()->grab().toImage();
    }

    // The held frame puts the page where the new zoom does: the box's left outline lies in the same
    // column of both, left of the anchor on its row; and it is the earlier frame, scaled.
    const auto outlineLeftOfAnchor = [&](const QImage& image) {
        for (int x = anchor.x(); x > 0; --x) {
            const QRgb pixel = image.pixel(x, anchor.y());
            if (qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90) { // black, not red
                return x;
            }
        }
        return -1;
    };
    QVERIFY(outlineLeftOfAnchor(fresh) > 0);
    QVERIFY(std::abs(outlineLeftOfAnchor(held) - outlineLeftOfAnchor(fresh)) <= 2);
    QVERIFY(outlineLeftOfAnchor(before) > outlineLeftOfAnchor(fresh) + 20);
    QVERIFY(held != fresh);
    QCOMPARE(after, fresh); // and then the page itself at the new zoom
}

// Each paint draws what its budget allows and shows it; the view goes on by itself, handling events
// between paints, until the page is whole, and then shows what a paint in one go shows.
void ViewTest::aSlowPageBuildsUpOverSeveralPaints() {
    const DrawingDocument many =
        *DocumentImporter::importBytes(DrawingFixtures::ManyBoxesDrawing(60)).document;
    const auto viewOf = [&](PagePainter& painter) {
        auto view = std::make_unique<PageView>();
        view->resize(600, 450);
        view->show();
        view->setPage(&many.pages[0], &painter);
        return view;
    };
    PagePainter wholePainter;
    const auto whole = viewOf(wholePainter);
    QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
    const QImage expected = whole->viewport()->grab().toImage();
    QVERIFY(!whole->isBuildingUp());

    test::ScopedPageViewTiming timing;
    timing.setPaintBudget(std::chrono::milliseconds(0));
    PagePainter painter;
    const auto view = viewOf(painter);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    const QImage first = view->viewport()->grab().toImage();
    QVERIFY(view->isBuildingUp());
    QVERIFY(first != expected);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isBuildingUp(), 20000);
    timing.setPaintBudget(test::ScopedPageViewTiming::kPaintBudget);
    QCOMPARE(view->viewport()->grab().toImage(), expected);
}

void ViewTest::optionsShowAndHideTheControlsParts() {
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(viewer.loadDocument(m_drawing));
    viewer.view()->setZoom(3.0); // larger than the window, so scroll bars are needed
    QVERIFY(viewer.toolBar()->isVisible());
    QVERIFY(viewer.pageTabs()->isVisible());
    // The window's grip, at the host's status bar, is the only one: the control draws none.
    QVERIFY(viewer.findChildren<QSizeGrip*>().isEmpty());
    QCOMPARE(viewer.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    DisplayOptions options = viewer.options();
    options.toolbarVisible = false;
    options.sizeGripVisible = false;
    viewer.setOptions(options);
    QVERIFY(!viewer.toolBar()->isVisible());
    QVERIFY(viewer.pageTabs()->isVisible());

    options = viewer.options();
    options.toolbarVisible = true;
    options.previewMode = true; // the page alone
    viewer.setOptions(options);
    QVERIFY(!viewer.toolBar()->isVisible());
    QVERIFY(!viewer.pageTabs()->isVisible());
    QCOMPARE(viewer.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    options.previewMode = false;
    options.toolbarButtons = QStringLiteral("NextPage,|,Help");
    viewer.setOptions(options);
    QStringList shown;
    for (QAction* action : viewer.toolBar()->actions()) {
        shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    QCOMPARE(shown, (QStringList{"NextPage", "|", "Help"}));
}

void ViewTest::pageTabsNameThePagesAndSwitchThem() {
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(viewer.loadDocument(m_drawing));
    QCOMPARE(viewer.pageTabs()->count(), 2);
    QCOMPARE(viewer.pageTabs()->tabText(0), QStringLiteral("First"));
    QCOMPARE(viewer.pageTabs()->tabText(1), QStringLiteral("Second"));
    viewer.pageTabs()->setCurrentIndex(1);
    QCOMPARE(viewer.currentPage(), 1);
    QTest::keyClick(viewer.view(), Qt::Key_Home);
    QCOMPARE(viewer.currentPage(), 0);
    QCOMPARE(viewer.pageTabs()->currentIndex(), 0);
    QTest::keyClick(viewer.view(), Qt::Key_PageDown);
    QCOMPARE(viewer.currentPage(), 1);
    QTest::keyClick(viewer.view(), Qt::Key_PageDown); // stays on the last page
    QCOMPARE(viewer.currentPage(), 1);

    // The tabs are reached with Tab and switched with the arrow keys.
    QVERIFY(viewer.pageTabs()->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(viewer.pageTabs(), Qt::Key_Left);
    QCOMPARE(viewer.currentPage(), 0);
    QTest::keyClick(viewer.pageTabs(), Qt::Key_Right);
    QCOMPARE(viewer.currentPage(), 1);
}

void ViewTest::toolbarButtonsDrawTheirIconsWithoutAnIconTheme() {
    const test::ScopedIconTheme noTheme(QStringLiteral("no-such-theme"), {});
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    for (QAction* action : viewer.toolBar()->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(viewer.toolBar()->widgetForAction(action));
        QVERIFY(button);
        QVERIFY2(slatePixels(button->grab().toImage()) >= 8, qPrintable(action->objectName()));
        // Drawn from vectors, so sharp at twice the size as well.
        const QImage twice = action->icon().pixmap(QSize(16, 16), 2.0).toImage();
        QCOMPARE(twice.size(), QSize(32, 32));
    }
    const QAction* zoomIn = viewer.toolBar()->findChild<QAction*>(QStringLiteral("ZoomIn"));
    QVERIFY(zoomIn);
    QVERIFY2(zoomIn->toolTip().endsWith(QStringLiteral("(+)")), qPrintable(zoomIn->toolTip()));
}

void ViewTest::propertiesPagesAndTheDataPanelDrawTheirIconsWithoutAnIconTheme() {
    const test::ScopedIconTheme noTheme(QStringLiteral("no-such-theme"), {});
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const std::unique_ptr<ViewerPropertiesDialog> dialog = viewer.createPropertiesDialog();
    auto* tabs = dialog->findChild<QTabWidget*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 4); // Display, Document, Layers, Markup
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QImage icon = tabs->tabIcon(tab).pixmap(QSize(16, 16)).toImage();
        QVERIFY2(slatePixels(icon) >= 8, qPrintable(tabs->tabText(tab)));
    }
    viewer.shapeDataPanel()->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.shapeDataPanel()));
    QVERIFY(slatePixels(viewer.shapeDataPanel()->grab().toImage()) >= 8);
}

void ViewTest::anEmptyViewerSaysHowToOpenADrawing() {
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Text in the middle of the back colour, at first and again once the drawing is closed.
    const auto textPixels = [&] {
        const QImage pixels = viewer.view()->viewport()->grab().toImage();
        const QColor back = pixels.pixelColor(2, 2);
        int count = 0;
        for (int y = pixels.height() / 3; y < 2 * pixels.height() / 3; ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                count += pixels.pixelColor(x, y) != back && qGray(pixels.pixel(x, y)) < 160 ? 1 : 0;
            }
        }
        return count;
    };
    QVERIFY(textPixels() > 50);
    QVERIFY(viewer.loadDocument(m_drawing));
    viewer.closeDocument();
    QVERIFY(textPixels() > 50);
}

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
