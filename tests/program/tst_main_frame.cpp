// The main frame: its bars and view in place, the toolbar hidden on every start, the status bar's
// idle text and its visibility kept from one run to the next, a partly created frame leaving the
// stored layout alone, the focus handed through the view to the viewer, and the viewer following every
// resize.

#include "MessageBoxCapture.h"
#include "ProgramRun.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "framework/Resources.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {
constexpr UINT kToolbarId = 0xE800;
constexpr UINT kStatusBarId = 0xE801;

// Starts the program, lets it save its layout with the status bar shown or hidden, and ends it: the
// profile a previous run leaves.
void RunOnceWithStatusBar(bool visible) {
    test::ProgramRun run;
    QVERIFY(run.Start());
    if (!visible) {
        run.Frame()->OnCommand(ID_VIEW_STATUS_BAR);
        QVERIFY(!run.Frame()->GetStatusBar().IsVisible());
    }
    run.Close();
    run.Exit();
}

// Counts the paints of every toolbar in the process, from before the frame exists.
class ToolbarPaintCounter : public QObject {
public:
    ToolbarPaintCounter() { qApp->installEventFilter(this); }
    ~ToolbarPaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QToolBar*>(watched)) {
            ++paints;
        }
        return false;
    }
};

bool IsShownInFrame(CControlBar& bar) {
    return bar.IsVisible() && !bar.GetSafeHwnd()->isHidden() && bar.GetSafeHwnd()->isVisible();
}
} // namespace

Q_DECLARE_METATYPE(ResourceLanguage)

class MainFrameTest : public QObject {
    Q_OBJECT

    test::ViewerRecorder* m_viewer = nullptr;
    std::unique_ptr<test::MessageBoxCapture> m_boxes;

private slots:
    void init() {
        test::PrepareProgram();
        test::RemoveProfileFile();
        m_viewer = &test::RegisterRecordingViewer();
        m_boxes = std::make_unique<test::MessageBoxCapture>();
    }
    void cleanup() {
        QVERIFY(m_boxes->Boxes().empty());
        m_boxes.reset();
    }

    void frameCarriesTitleIconToolbarStatusBarAndTheViewFillingIt() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        QMainWindow* window = frame->GetMainWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Drawlet"));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(!(frame->GetExStyle() & WS_EX_CLIENTEDGE));

        CChildView& view = frame->GetView();
        QCOMPARE(view.GetDlgCtrlID(), 0xE900u);
        QCOMPARE(window->centralWidget(), view.GetSafeHwnd());
        // The view draws a sunken edge in place of the border the frame asks for.
        QVERIFY(view.GetExStyle() & WS_EX_CLIENTEDGE);
        QVERIFY(!(view.GetStyle() & WS_BORDER));
        QCOMPARE(view.GetViewer().GetDlgCtrlID(), 1000u);
        QCOMPARE(view.GetViewer().GetSafeHwnd(), m_viewer->Widget());

        CToolBar& toolbar = frame->GetToolBar();
        QCOMPARE(toolbar.GetDlgCtrlID(), kToolbarId);
        QCOMPARE(toolbar.GetButtonCommands(), (std::vector<UINT>{57635, 57634, 57637, 0, 57664}));
        CStatusBar& status = frame->GetStatusBar();
        QCOMPARE(status.GetDlgCtrlID(), kStatusBarId);
        QCOMPARE(window->statusBar(), status.GetSafeHwnd());
        QCOMPARE(status.GetCount(), 4);
        const std::vector<UINT> panes{status.GetItemID(0), status.GetItemID(1), status.GetItemID(2),
                                      status.GetItemID(3)};
        QCOMPARE(panes, (std::vector<UINT>{0, 59137, 59138, 59139}));
        QVERIFY(IsShownInFrame(status));
    }

    // Whatever an earlier run stored about the toolbar, it is created, docked at the top and hidden.
    void toolbarIsDockedAtTheTopAndHiddenOnEveryStart_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("no stored layout") << QByteArray();
        QTest::newRow("a layout with the toolbar visible")
            << QByteArray("[BarState-Bar0]\nBarID=59392\nMRUDockID=59419\nDocking=1\n"
                          "[BarState-Bar1]\nBarID=59393\n"
                          "[BarState-Bar2]\nBarID=59419\nBars=1\nBar#0=59392\n"
                          "[BarState-Summary]\nBars=3\n");
        QTest::newRow("a layout saying visible outright")
            << QByteArray("[BarState-Bar0]\nBarID=59392\nVisible=1\n[BarState-Summary]\nBars=1\n");
        QTest::newRow("a layout with a damaged bar count")
            << QByteArray("[BarState-Bar0]\nBarID=59392\nVisible=1\n[BarState-Summary]\nBars=4294967295\n");
    }
    void toolbarIsDockedAtTheTopAndHiddenOnEveryStart() {
        QFETCH(QByteArray, stored);
        if (!stored.isNull()) {
            test::WriteProfileFile(stored);
        }
        ToolbarPaintCounter toolbarPaints;
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        CToolBar& toolbar = frame->GetToolBar();
        QVERIFY(toolbar.IsWindow());
        QCOMPARE(frame->GetMainWindow()->toolBarArea(toolbar.GetToolBarCtrl()), Qt::TopToolBarArea);
        QVERIFY(!toolbar.IsVisible());
        QVERIFY(toolbar.GetSafeHwnd()->isHidden());
        QCoreApplication::processEvents(); // the frame's first layout passes and idle time
        QVERIFY(toolbar.GetSafeHwnd()->isHidden());
        QCOMPARE(toolbarPaints.paints, 0); // the user never saw it
        QVERIFY(IsShownInFrame(frame->GetStatusBar()));
    }

    // The framework would show the toolbar on its own command; nothing the user can reach sends it.
    void noMenuItemOrAcceleratorShowsTheToolbar_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::newRow("English") << ResourceLanguage::English;
        QTest::newRow("German") << ResourceLanguage::German;
    }
    void noMenuItemOrAcceleratorShowsTheToolbar() {
        QFETCH(ResourceLanguage, language);
        AfxSetResourceLanguage(language);
        test::ProgramRun run;
        QVERIFY(run.Start());
        QMenuBar* bar = run.Frame()->GetMenuBar();
        QVERIFY(bar);
        int items = 0;
        for (QMenu* menu : bar->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                ++items;
                QVERIFY2(action->property("afxCommand").toUInt() != kToolbarId, qPrintable(action->text()));
            }
        }
        QVERIFY(items > 0);
        const auto* accelerators = AfxFindAccelerators(128);
        QVERIFY(accelerators);
        for (const AcceleratorResource& accelerator : *accelerators) {
            QVERIFY(accelerator.command != kToolbarId);
        }
        for (UINT command : run.Frame()->GetToolBar().GetButtonCommands()) {
            QVERIFY(command != kToolbarId);
        }
    }

    // Qt's own main-window menu would offer a check item for each bar, the hidden toolbar's without
    // a label; a right click on the frame's bars opens nothing.
    void rightClickOnTheFramesBarsOffersNoMenu_data() {
        QTest::addColumn<bool>("onMenuBar");
        QTest::newRow("the menu bar") << true;
        QTest::newRow("the status bar") << false;
    }
    void rightClickOnTheFramesBarsOffersNoMenu() {
        QFETCH(bool, onMenuBar);
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        QWidget* bar =
            onMenuBar ? static_cast<QWidget*>(frame->GetMenuBar()) : frame->GetStatusBar().GetSafeHwnd();
        QVERIFY(bar && bar->isVisible());
        // The empty end of the bar, past the menus and the message.
        const QPoint at(bar->width() - 3, bar->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &click);
        QStringList offered;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                offered << QStringLiteral("\"%1\"").arg(action->text());
            }
            menu->close();
        }
        QVERIFY2(offered.isEmpty(), qPrintable(offered.join(QLatin1Char(' '))));
        QVERIFY(!QApplication::activePopupWidget());
        const std::unique_ptr<QMenu> popup(frame->GetMainWindow()->createPopupMenu());
        QVERIFY(!popup);
        QVERIFY(frame->GetToolBar().GetSafeHwnd()->isHidden());
    }

    void toolbarStaysHiddenInTheLayoutTheNextStartReads() {
        RunOnceWithStatusBar(true);
        QCOMPARE(test::ReadProfileFile().value("BarState-Bar0/BarID").toUInt(), kToolbarId);
        QCOMPARE(test::ReadProfileFile().value("BarState-Bar0/Visible").toString(), QStringLiteral("0"));
        test::ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(run.Frame()->GetToolBar().GetSafeHwnd()->isHidden());
    }

    void statusBarShowsReadyInTheActiveLanguage_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::addColumn<QString>("idle");
        QTest::newRow("English") << ResourceLanguage::English << QStringLiteral("Ready");
        QTest::newRow("German") << ResourceLanguage::German << QStringLiteral("Bereit");
    }
    void statusBarShowsReadyInTheActiveLanguage() {
        QFETCH(ResourceLanguage, language);
        QFETCH(QString, idle);
        AfxSetResourceLanguage(language);
        test::ProgramRun run;
        QVERIFY(run.Start());
        QCoreApplication::processEvents();
        QCOMPARE(run.Frame()->GetStatusBar().GetPaneText(0), idle);
        // The lock-key indicators show nothing while their keys are off or unknown.
        QCOMPARE(run.Frame()->GetStatusBar().GetPaneText(1), QString());
    }

    void hiddenStatusBarStaysHiddenAtTheNextStartAndShownAgainAfterThat() {
        RunOnceWithStatusBar(false);
        QCOMPARE(test::ReadProfileFile().value("BarState-Bar1/BarID").toUInt(), kStatusBarId);
        QCOMPARE(test::ReadProfileFile().value("BarState-Bar1/Visible").toString(), QStringLiteral("0"));
        {
            test::ProgramRun run;
            QVERIFY(run.Start());
            CStatusBar& status = run.Frame()->GetStatusBar();
            QVERIFY(!status.IsVisible());
            QVERIFY(status.GetSafeHwnd()->isHidden());
            // The user shows it again before leaving.
            run.Frame()->OnCommand(ID_VIEW_STATUS_BAR);
            QVERIFY(IsShownInFrame(status));
        }
        test::ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(IsShownInFrame(run.Frame()->GetStatusBar()));
        QVERIFY(run.Frame()->GetToolBar().GetSafeHwnd()->isHidden());
    }

    void frameWhoseCreationFailsPartWayLeavesTheStoredLayoutAlone() {
        RunOnceWithStatusBar(false);
        const QMap<QString, QVariant> stored = test::ReadProfileSections("BarState");
        QVERIFY(!stored.isEmpty());
        m_viewer->SetCreation(test::ViewerRecorder::Creation::ThrowsOleException);
        {
            test::ProgramRun run;
            QVERIFY(run.Start());
            QCOMPARE(run.Frame(), nullptr);
        }
        QCOMPARE(test::ReadProfileSections("BarState"), stored);
        // And the next start still finds the status bar hidden.
        m_viewer->SetCreation(test::ViewerRecorder::Creation::Succeeds);
        test::ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(!run.Frame()->GetStatusBar().IsVisible());
    }

    // The frame hands the focus to the view, and the view on to the viewer, so the viewer's keys
    // work without a click into it.
    void focusGivenToTheFrameGoesThroughTheViewToTheViewer() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        QApplication::setActiveWindow(frame->GetSafeHwnd());
        QVERIFY(QTest::qWaitForWindowActive(frame->GetSafeHwnd()));
        frame->GetStatusBar().GetSafeHwnd()->setFocus();
        frame->SendSetFocus(); // the window system gives the frame the focus
        QCOMPARE(QApplication::focusWidget(), m_viewer->Widget());
    }

    // Activating the window puts the focus back where the window system kept it; the frame then
    // moves it on through the view to the viewer.
    void activatingTheWindowMovesTheFocusToTheViewer() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        QWidget* viewer = m_viewer->Widget();
        frame->GetStatusBar().GetSafeHwnd()->setFocus(); // where the window system kept the focus
        QApplication::setActiveWindow(frame->GetSafeHwnd());
        QCoreApplication::processEvents();
        if (!frame->GetSafeHwnd()->isActiveWindow()) {
            QSKIP("this platform does not activate windows on request");
        }
        QTRY_COMPARE(QApplication::focusWidget(), viewer);
    }

    void viewerFillsTheViewsClientAreaAfterEveryResize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("large") << QSize(1200, 900);
        QTest::newRow("wide") << QSize(900, 300);
        QTest::newRow("small") << QSize(320, 240);
        QTest::newRow("back to large") << QSize(1100, 800);
    }
    void viewerFillsTheViewsClientAreaAfterEveryResize() {
        QFETCH(QSize, size);
        test::ProgramRun run;
        QVERIFY(run.Start());
        QWidget* window = run.Frame()->GetSafeHwnd();
        CChildView& view = run.Frame()->GetView();
        QWidget* viewer = m_viewer->Widget();
        window->resize(size);
        QCoreApplication::sendPostedEvents(); // the frame's layout request
        const QRect client = view.GetClientRect();
        QVERIFY(client.width() > size.width() / 2);
        QCOMPARE(viewer->size(), client.size());
        // Inside the view's edge, not over it.
        QCOMPARE(viewer->geometry(), qobject_cast<QFrame*>(view.GetSafeHwnd())->contentsRect());
    }
};

DRAWLET_TEST_MAIN(MainFrameTest)
#include "tst_main_frame.moc"
