// The viewer's own keys with the real viewer control and a real drawing: once the main window is
// active they work at once, without a click into the drawing. The focus stays with the view, as the
// frame gives it; the view hands the keys it does not use on to the control it hosts. Keys go to the
// window as the window system sends them, to wherever the focus is.

#include "DrawingFixtures.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include "control/dispatch/ViewerControl.h"
#include "control/dispatch/ViewerInterface.h"

#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace test;

namespace {
struct Shown {
    double zoom;
    int page;
};
using Expectation = std::function<bool(const Shown& before, const Shown& after)>;
} // namespace

Q_DECLARE_METATYPE(Expectation)

class ViewerKeysTest : public QObject {
    Q_OBJECT

    static Shown ShownIn(CMainFrame& frame) {
        CVisioCtrl& viewer = frame.GetView().GetViewer();
        auto* tabs = viewer.GetSafeHwnd()->findChild<QTabBar*>();
        return {viewer.GetProperty(ViewerInterface::Dispid::Zoom, VT_R8).toDouble(),
                tabs ? tabs->currentIndex() : -1};
    }

private slots:
    void initTestCase() {
        PrepareProgram();
        DrawingViewer::registerViewerControl();
    }
    void init() { RemoveProfileFile(); }

    void keysWorkWithoutAClickOnceTheWindowIsActive_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Expectation>("expected");
        // The drawing opens fitted to the window (zoom 0); a step leaves the fit for a scale of its own.
        QTest::newRow("+ zooms") << int(Qt::Key_Plus) << Expectation([](const Shown& b, const Shown& a) {
            return a.zoom != b.zoom;
        });
        QTest::newRow("- zooms") << int(Qt::Key_Minus) << Expectation([](const Shown& b, const Shown& a) {
            return a.zoom != b.zoom;
        });
        QTest::newRow("Page Down shows the next page")
            << int(Qt::Key_PageDown)
            << Expectation([](const Shown& b, const Shown& a) { return a.page == b.page + 1; });
    }
    void keysWorkWithoutAClickOnceTheWindowIsActive() {
        QFETCH(int, key);
        QFETCH(Expectation, expected);
        REQUIRE_CORPUS_FILE(drawing, QStringLiteral("asposenet-Working-with-Pages-Drawing1.vsdx"));
        ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        QVERIFY(frame);
        QWidget* window = frame->GetSafeHwnd();
        window->resize(900, 700);
        QVERIFY(frame->GetView().OpenDocument(drawing));
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), frame->GetView().GetSafeHwnd());

        const Shown before = ShownIn(*frame);
        QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key));
        const Shown after = ShownIn(*frame);
        QVERIFY2(expected(before, after), qPrintable(QStringLiteral("zoom %1 -> %2, page %3 -> %4")
                                                         .arg(before.zoom)
                                                         .arg(after.zoom)
                                                         .arg(before.page)
                                                         .arg(after.page)));
    }
};

DRAWLET_TEST_MAIN(ViewerKeysTest)
#include "ViewerKeysTest.moc"
