// Message maps and command routing: each object's own table before its base's, ranges, update
// handlers, the route view -> frame -> application, items left without a handler shown disabled, and
// a command its update handler disables never running.

#include "TestEnvironment.h"

#include "framework/CCmdUI.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/Resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

namespace {
// Shared log that every handler in this file appends to. The tests compare it with the expected
// list, so both which handlers ran and their order are checked. It is cleared at the start of each
// test row.
QStringList& Ran() {
    static QStringList ran;
    return ran;
}

// --- Two levels of one class hierarchy ---

class BaseTarget : public CCmdTarget {
public:
    // Bound to ids 100 and 300 in the base map. DerivedTarget has its own entries for both ids, so
    // "base 100" in the log would mean the base table was searched before the derived one.
    void OnShared() { Ran() << "base 100"; }
    void OnBaseOnly() { Ran() << "base 101"; }
    // Disables id 101. The update test expects a handled query with enabled false, although the
    // query goes to a DerivedTarget, whose own map has no entry for 101.
    void OnUpdateBaseOnly(CCmdUI* ui) { ui->Enable(false); }
    DECLARE_MESSAGE_MAP()
};
// The entry for 300 here is never reached from DerivedTarget, because DerivedTarget's own table
// already has two entries for 300.
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_COMMAND(100, OnShared)
ON_COMMAND(101, OnBaseOnly)
ON_UPDATE_COMMAND_UI(101, OnUpdateBaseOnly)
ON_COMMAND(300, OnShared)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    // Not virtual. It runs for id 100 only because DerivedTarget's map names it, and its own map
    // is searched first.
    void OnShared() { Ran() << "derived 100"; }
    // Range handlers receive the command id, so 207 logs "range 207".
    void OnRange(UINT id) { Ran() << QStringLiteral("range %1").arg(id); }
    // Logs the id that the caller put into the CCmdUI. That is how the range update handler tells
    // its items apart.
    void OnUpdateRange(CCmdUI* ui) { Ran() << QStringLiteral("update %1").arg(ui->m_nID); }
    void OnFirst() { Ran() << "first 300"; }
    void OnSecond() { Ran() << "second 300"; }
    // ContinueRouting makes the update query count as not handled. That is why the row for 400
    // expects handled false and leaves the item enabled.
    void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};
// The command range 200–210 includes both ends. The update range is narrower, so 206 has a command
// handler but no update handler. The two entries for 300 check that the first one in the table
// wins.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(100, OnShared)
ON_COMMAND_RANGE(200, 210, OnRange)
ON_UPDATE_COMMAND_UI_RANGE(200, 205, OnUpdateRange)
ON_COMMAND(300, OnFirst)
ON_COMMAND(300, OnSecond)
ON_UPDATE_COMMAND_UI(400, OnUpdatePassOn)
END_MESSAGE_MAP()

// --- The three stops of the route, as the program has them ---

constexpr UINT kEverywhere = 500, kFrameAndApp = 501, kAppOnly = 502, kNowhere = 503;
// These ids are handled at different stops of the route. Some are handled only by update handlers,
// so each routing rule can be seen in isolation.
constexpr UINT kViewDisables = 504, kAppEnables = 505, kViewPassesOn = 506, kUpdateOnly = 507;
constexpr UINT kCheckedCommand = 508;
// Used both as the string id and as the menu id that LoadFrame loads.
constexpr UINT kTestResource = 9000;

// The first stop of the route. It has one command handler; all its other entries are update
// handlers.
class TestView : public CWnd {
public:
    void OnEverywhere() { Ran() << "view 500"; }
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(false); }
    void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
    // Sets the check and leaves enabling alone. It is mapped for kUpdateOnly, which has no command
    // handler anywhere, and for kCheckedCommand, which the frame handles.
    void OnUpdateCheckOnly(CCmdUI* ui) { ui->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestView, CWnd)
ON_COMMAND(kEverywhere, OnEverywhere)
ON_UPDATE_COMMAND_UI(kViewDisables, OnUpdateDisable)
ON_UPDATE_COMMAND_UI(kViewPassesOn, OnUpdatePassOn)
ON_UPDATE_COMMAND_UI(kUpdateOnly, OnUpdateCheckOnly)
ON_UPDATE_COMMAND_UI(kCheckedCommand, OnUpdateCheckOnly)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
public:
    // The view is offered every command first.
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // The || short-circuits. Once the view accepts, the frame's own map and the application
        // after it are never consulted for that command or update query.
        return m_view.OnCmdMsg(id, code, extra, info) || CFrameWnd::OnCmdMsg(id, code, extra, info);
    }
    void OnEverywhere() { Ran() << "frame 500"; }
    void OnFrameAndApp() { Ran() << "frame 501"; }
    // Must never run: the view's update handler disables 504 earlier on the route.
    void OnViewDisables() { Ran() << "frame 504"; }
    void OnAppEnables() { Ran() << "frame 505"; }
    void OnViewPassesOn() { Ran() << "frame 506"; }
    // Mapped only for 506. The view passes that item on, so this handler decides, and the frame's
    // own command handler for 506 is skipped.
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(false); }
    // Overrides the framework's status-bar toggle for this frame class. The route test checks that
    // this one runs instead.
    void OnStatusBar() { Ran() << "frame status bar"; }
    void OnCheckedCommand() { Ran() << "frame 508"; }
    // The view is a member, so it lives and dies with the frame object. cleanup deletes that
    // object through DestroyWindow.
    TestView m_view;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kEverywhere, OnEverywhere)
ON_COMMAND(kFrameAndApp, OnFrameAndApp)
ON_COMMAND(kViewDisables, OnViewDisables)
ON_COMMAND(kAppEnables, OnAppEnables)
ON_COMMAND(kViewPassesOn, OnViewPassesOn)
ON_UPDATE_COMMAND_UI(kViewPassesOn, OnUpdateDisable)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnStatusBar)
ON_COMMAND(kCheckedCommand, OnCheckedCommand)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(QStringLiteral("RoutingTest")) {}
    void OnEverywhere() { Ran() << "app 500"; }
    void OnFrameAndApp() { Ran() << "app 501"; }
    void OnAppOnly() { Ran() << "app 502"; }
    // Enables 505 at the last stop, the application. The frame's command handler for 505, earlier
    // on the route, then runs.
    void OnUpdateEnable(CCmdUI* ui) { ui->Enable(true); }
    // Replaces the framework's exit handling, so choosing ID_APP_EXIT only logs and the frame
    // stays a window.
    void OnExit() { Ran() << "app exit"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kEverywhere, OnEverywhere)
ON_COMMAND(kFrameAndApp, OnFrameAndApp)
ON_COMMAND(kAppOnly, OnAppOnly)
ON_UPDATE_COMMAND_UI(kAppEnables, OnUpdateEnable)
ON_COMMAND(ID_APP_EXIT, OnExit)
END_MESSAGE_MAP()

ResourceSet TestMenu() {
    ResourceSet set;
    set.strings[kTestResource] = QStringLiteral("Routing\n\nRouting");
    // Only these ids appear in the menu, so ItemOf can find only them. kAppOnly, kAppEnables and
    // kViewPassesOn are exercised through OnCommand or DoUpdate instead.
    set.menus[kTestResource] = {
        {0, MenuItemKind::Popup, QStringLiteral("&File"), 0},
        {1, MenuItemKind::Command, QStringLiteral("&Everywhere"), kEverywhere},
        {1, MenuItemKind::Command, QStringLiteral("&Nowhere"), kNowhere},
        {1, MenuItemKind::Command, QStringLiteral("&Disabled by the view"), kViewDisables},
        {1, MenuItemKind::Separator, QString(), 0},
        {1, MenuItemKind::Command, QStringLiteral("&Update only"), kUpdateOnly},
        {1, MenuItemKind::Command, QStringLiteral("&Checked command"), kCheckedCommand},
    };
    return set;
}

// Matches items by their "afxCommand" property. Separators are skipped, so a lookup never returns
// the separator in the menu. Returns nullptr when nothing matches, and callers QVERIFY the result.
QAction* ItemOf(QMenu* menu, UINT id) {
    for (QAction* action : menu->actions()) {
        if (action->property("afxCommand").toUInt() == id && !action->isSeparator()) {
            return action;
        }
    }
    return nullptr;
}
} // namespace

// m_app is owned. m_frame is a raw pointer because DestroyWindow deletes the frame itself.
class CommandRoutingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    TestFrame* m_frame = nullptr;

private slots:
    // Runs once for the whole class. It registers the English resources that every
    // LoadFrame(kTestResource) in init needs.
    void initTestCase() {
        AfxSetResourceLanguage(ResourceLanguage::English);
        AfxAddResourceSet(ResourceLanguage::English, TestMenu());
    }

    // Every row gets a fresh log, application, frame and view. The view is created as the frame's
    // first pane child.
    void init() {
        Ran().clear();
        m_app = std::make_unique<TestApp>();
        m_frame = new TestFrame;
        QVERIFY(m_frame->LoadFrame(kTestResource));
        QVERIFY(m_frame->m_view.Create(QString(), QString(), WS_CHILD | WS_VISIBLE, QRect(), m_frame,
                                       AFX_IDW_PANE_FIRST));
    }

    // The frame is destroyed before the application. Flushing DeferredDelete then deletes any
    // objects queued with deleteLater, so nothing from one row lingers into the next.
    void cleanup() {
        if (m_frame) {
            m_frame->DestroyWindow(); // deletes the frame
            m_frame = nullptr;
        }
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Rows 199 and 211 sit just outside both ends of the 200–210 range. Row 300 shows that the
    // first of two entries in the same table wins.
    void commandRunsTheFirstMatchingHandlerOwnTableBeforeBase_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("own handler hides the base's") << 100u << true << QStringList{"derived 100"};
        QTest::newRow("base handler when the class has none") << 101u << true << QStringList{"base 101"};
        QTest::newRow("first id of a range") << 200u << true << QStringList{"range 200"};
        QTest::newRow("inside a range") << 207u << true << QStringList{"range 207"};
        QTest::newRow("last id of a range") << 210u << true << QStringList{"range 210"};
        QTest::newRow("just below a range") << 199u << false << QStringList{};
        QTest::newRow("just above a range") << 211u << false << QStringList{};
        QTest::newRow("first of two entries in one table") << 300u << true << QStringList{"first 300"};
        QTest::newRow("no entry") << 999u << false << QStringList{};
    }
    void commandRunsTheFirstMatchingHandlerOwnTableBeforeBase() {
        QFETCH(UINT, id);
        QFETCH(bool, handled);
        QFETCH(QStringList, ran);
        DerivedTarget target;
        // With null extra and null handler info, OnCmdMsg runs the handler it finds and reports
        // whether it found one.
        QCOMPARE(target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr), handled);
        QCOMPARE(Ran(), ran);
    }

    // With a non-null AFX_CMDHANDLERINFO, OnCmdMsg only reports the target that would handle the
    // command. Nothing runs, even though 205 is inside the handled range.
    void lookingUpAHandlerDoesNotRunIt() {
        DerivedTarget target;
        AFX_CMDHANDLERINFO info;
        QVERIFY(target.OnCmdMsg(205, CN_COMMAND, nullptr, &info));
        QCOMPARE(info.pTarget, static_cast<CCmdTarget*>(&target));
        QVERIFY(Ran().isEmpty());
        AFX_CMDHANDLERINFO none;
        QVERIFY(!target.OnCmdMsg(211, CN_COMMAND, nullptr, &none));
        QCOMPARE(none.pTarget, nullptr);
    }

    // A row with handled false and enabled true means no update handler took the item, so the
    // CTestCmdUI's enabled state was left untouched.
    void updateHandlerDecidesForItsCommand_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("base class update handler") << 101u << true << false << QStringList{};
        QTest::newRow("range update handler gets the item's id")
            << 203u << true << true << QStringList{"update 203"};
        QTest::newRow("past the end of the update range") << 206u << false << true << QStringList{};
        QTest::newRow("a command without update handler") << 100u << false << true << QStringList{};
        QTest::newRow("an update handler passing the item on") << 400u << false << true << QStringList{};
    }
    void updateHandlerDecidesForItsCommand() {
        QFETCH(UINT, id);
        QFETCH(bool, handled);
        QFETCH(bool, enabled);
        QFETCH(QStringList, ran);
        DerivedTarget target;
        // m_nID must be set before the query, because range update handlers read the id from the
        // CCmdUI rather than from OnCmdMsg.
        CTestCmdUI state;
        state.m_nID = id;
        QCOMPARE(target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr), handled);
        QCOMPARE(state.m_bEnabled, enabled);
        QCOMPARE(Ran(), ran); // an update query never runs the command
    }

    // The first stop that accepts ends the route: for 500 only the view logs. Update and command
    // handlers may sit at different stops. For 505 the application enables and the frame runs. For
    // 506 the view passes on and the frame disables.
    void commandTakesTheRouteViewFrameApplication_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("the view sees it first") << kEverywhere << QStringList{"view 500"};
        QTest::newRow("then the frame") << kFrameAndApp << QStringList{"frame 501"};
        QTest::newRow("then the application") << kAppOnly << QStringList{"app 502"};
        QTest::newRow("no stop accepts it") << kNowhere << QStringList{};
        QTest::newRow("the frame's own map before the framework's")
            << ID_VIEW_STATUS_BAR << QStringList{"frame status bar"};
        QTest::newRow("the application's own map before the framework's")
            << ID_APP_EXIT << QStringList{"app exit"};
        QTest::newRow("disabled by an update handler earlier on the route") << kViewDisables << QStringList{};
        QTest::newRow("enabled by an update handler later on the route")
            << kAppEnables << QStringList{"frame 505"};
        QTest::newRow("an update handler passing on to one that disables") << kViewPassesOn << QStringList{};
    }
    void commandTakesTheRouteViewFrameApplication() {
        QFETCH(UINT, id);
        QFETCH(QStringList, ran);
        // OnCommand routes the command and runs it only if the update check leaves it enabled.
        m_frame->OnCommand(id);
        QCOMPARE(Ran(), ran);
        // Checks that no row closes or destroys the frame, not even ID_APP_EXIT, whose handler the
        // application replaces.
        QVERIFY(m_frame->IsWindow());
    }

    // The items of an opening menu, as the user then sees them.
    void openingMenuEnablesExactlyTheItemsWithAHandler_data() {
        QTest::addColumn<UINT>("id");
        // A previous opening may have disabled the item. The next opening must enable it again
        // when a command handler exists.
        QTest::addColumn<bool>("leftDisabled"); // by an earlier opening of the menu
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::newRow("a handler on the route") << kEverywhere << false << true << false;
        QTest::newRow("a handler on the route, left disabled") << kEverywhere << true << true << false;
        QTest::newRow("no handler anywhere") << kNowhere << false << false << false;
        QTest::newRow("an update handler disables it") << kViewDisables << false << false << false;
        // An update handler that leaves enabling alone does not count as a handler of the command.
        QTest::newRow("an update handler that only checks, no command handler")
            << kUpdateOnly << false << false << true;
        QTest::newRow("an update handler that only checks, a command handler")
            << kCheckedCommand << false << true << true;
        QTest::newRow("an update handler that only checks, a command handler, left disabled")
            << kCheckedCommand << true << true << true;
    }
    void openingMenuEnablesExactlyTheItemsWithAHandler() {
        QFETCH(UINT, id);
        QFETCH(bool, leftDisabled);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QMenuBar* bar = m_frame->GetMenuBar();
        QVERIFY(bar);
        // value(0) returns null on an empty menu bar, so the QVERIFY below fails the row instead
        // of crashing.
        QMenu* file = bar->actions().value(0) ? bar->actions().value(0)->menu() : nullptr;
        QVERIFY(file);
        QAction* item = ItemOf(file, id);
        QVERIFY(item);
        QVERIFY(item->isEnabled()); // no item starts disabled
        item->setEnabled(!leftDisabled);
        // CCmdUI::DoUpdate decides enabling from the command handlers only when no update handler
        // accepted the item, instead of whenever the update handler left enabling alone.
        emit file->aboutToShow();
        // Opening the menu ran the update pass synchronously, so the item's state can be read
        // right away.
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(item->isChecked(), checked);
    }

    void doUpdateDisablesAnItemWithoutHandlerOnlyWhenAsked_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("disableIfNoHandler");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no handler, asked to disable") << kNowhere << true << false;
        QTest::newRow("no handler, not asked") << kNowhere << false << true;
        // 502 has a command handler only at the application. DoUpdate reaches it through the
        // frame's route, so the item stays enabled even when asked to disable unhandled items.
        QTest::newRow("a command handler and no update handler") << kAppOnly << true << true;
    }
    void doUpdateDisablesAnItemWithoutHandlerOnlyWhenAsked() {
        QFETCH(UINT, id);
        QFETCH(bool, disableIfNoHandler);
        QFETCH(bool, enabled);
        // A standalone action that belongs to no menu. Only DoUpdate touches it.
        QAction item(QStringLiteral("item"));
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pAction = &item;
        ui.DoUpdate(m_frame, disableIfNoHandler);
        QCOMPARE(item.isEnabled(), enabled);
        // DoUpdate asks about handlers but never runs one.
        QVERIFY(Ran().isEmpty());
    }

    void choosingAnItemRunsItsCommandAfterTheUpdateCheck_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("enabled") << kEverywhere << QStringList{"view 500"};
        QTest::newRow("disabled by its update handler") << kViewDisables << QStringList{};
    }
    void choosingAnItemRunsItsCommandAfterTheUpdateCheck() {
        QFETCH(UINT, id);
        QFETCH(QStringList, ran);
        QMenu* file = m_frame->GetMenuBar()->actions().value(0)->menu();
        QAction* item = ItemOf(file, id);
        QVERIFY(item);
        // Even an item shown enabled is checked again just before its command runs.
        item->setEnabled(true);
        // A choice is simulated through the menu's triggered signal, the path a user's click
        // takes.
        emit file->triggered(item);
        QCOMPARE(Ran(), ran);
    }

    // A plain CFrameWnd, so its toggle comes from the framework's map. Each ID_VIEW_STATUS_BAR
    // command flips the bar's visibility. The update query reports the new state as a check: 0
    // when hidden, 1 when shown.
    void statusBarCommandOfTheFrameworkShowsAndHidesTheBar() {
        // A frame of the framework's own class, whose map supplies the status-bar toggle.
        auto* frame = new CFrameWnd;
        QVERIFY(frame->LoadFrame(kTestResource));
        CStatusBar bar;
        QVERIFY(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
        QVERIFY(bar.IsVisible());
        frame->OnCommand(ID_VIEW_STATUS_BAR);
        QVERIFY(!bar.IsVisible());
        CTestCmdUI state;
        state.m_nID = ID_VIEW_STATUS_BAR;
        QVERIFY(frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr));
        QCOMPARE(state.m_nCheck, 0);
        frame->OnCommand(ID_VIEW_STATUS_BAR);
        QVERIFY(bar.IsVisible());
        QVERIFY(frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr));
        QCOMPARE(state.m_nCheck, 1);
        frame->DestroyWindow();
    }
};

DRAWLET_TEST_MAIN(CommandRoutingTest)
#include "CommandRoutingTest.moc"
