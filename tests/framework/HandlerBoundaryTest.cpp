// The boundary around every handler: an error raised inside a command or a window message becomes
// one message box with the error's own text or the fallback of its kind, an error in a control's
// event handler goes back to the control unseen, and the handler's earlier changes stay.

#include "MessageBoxCapture.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "framework/CCmdUI.h"
#include "framework/CFileException.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/HandlerBoundary.h"
#include "framework/OleControlContainer.h"
#include "framework/OleException.h"
#include "framework/Resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>
#include <new>
#include <stdexcept>

namespace {
// A failure code no system text exists for.
constexpr HRESULT kUnknownCode = static_cast<HRESULT>(0x80041234u);

// Each kind of failure a handler can raise. The data rows pair each kind with the box text, icon
// type and result code that the boundary must produce for it.
enum class Error {
    DispatchWithDescription,
    DispatchWithoutDescription,
    OleKnownCode,
    OleTypeMismatch,
    OleUnknownCode,
    OleSuccessCode,
    FileBadPath,
    InvalidArgument,
    MemoryShortage,
    StandardError,
    NotAnException,
};

// Throws the object for the given kind, so one handler body serves every row. It never returns,
// which is why OnFailingCommand and OnViewerEvent can end without a return statement.
[[noreturn]] void Raise(Error error) {
    switch (error) {
    case Error::DispatchWithDescription:
        throw COleDispatchException(QStringLiteral("The drawing is locked by another user."));
    case Error::DispatchWithoutDescription:
        // The description is empty, so the boundary has to fall back to the text of the attached
        // code, E_ACCESSDENIED, as the second data row expects.
        throw COleDispatchException(QString(), E_ACCESSDENIED);
    case Error::OleKnownCode:
        throw COleException(E_ACCESSDENIED);
    case Error::OleTypeMismatch:
        throw COleException(DISP_E_TYPEMISMATCH);
    case Error::OleUnknownCode:
        throw COleException(kUnknownCode);
    case Error::OleSuccessCode:
        // S_FALSE is a success code, yet once thrown it still fails the handler. Its row expects
        // the fallback text and E_FAIL as the result.
        throw COleException(S_FALSE);
    case Error::FileBadPath:
        throw CFileException(CFileException::badPath);
    case Error::InvalidArgument:
        throw CInvalidArgException();
    case Error::MemoryShortage:
        throw std::bad_alloc();
    case Error::StandardError:
        throw std::runtime_error("disk on fire");
    case Error::NotAnException:
        // A thrown int belongs to no exception class, so it exercises the boundary's catch-all
        // path.
        throw 42;
    }
    // Reached only if a value outside the enumerators is passed, since every case throws. It keeps
    // the [[noreturn]] promise on that path too.
    throw 0;
}

// A function-local static lets handlers with fixed message-map signatures learn which error to
// raise. Each test that triggers a frame or host handler sets it first.
Error& PendingError() {
    static Error error = Error::OleUnknownCode;
    return error;
}
// Names of the handlers that ran, in order. init clears it, so each comparison sees only the
// current test's calls.
QStringList& Ran() {
    static QStringList ran;
    return ran;
}

// Command identifiers routed through TestFrame's map. kFailingUpdate is both a menu item's command
// and a command whose update check throws.
constexpr UINT kFailingCommand = 600, kFailingUpdate = 601, kAfterFailingUpdate = 602;
// The resource ID LoadFrame uses for the frame's title string and its menu, both supplied by
// TestMenu.
constexpr UINT kTestResource = 9100;

// The name passed here is the caption that every captured box is expected to carry.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(QStringLiteral("BoundaryTest")) {}
};

class TestFrame : public CFrameWnd {
public:
    // Logs before raising, so a test can tell that the command really ran and was not skipped.
    void OnFailingCommand() {
        Ran() << "command started";
        Raise(PendingError());
    }
    // Throws from the update check. Before a command runs, this must keep OnMustNotRun from
    // running; while a menu opens, it must stop later items from being updated.
    void OnUpdateFailing(CCmdUI*) { Raise(PendingError()); }
    // Runs only if dispatch of kFailingUpdate continues past its failing update check, so its
    // entry must never appear in Ran().
    void OnMustNotRun() { Ran() << "command after failing update"; }
    void OnAfter() {}
    // Switches OnDestroy from harmless to failing. The destruction test sets it just before
    // DestroyWindow.
    bool failInDestroy = false;
    bool failInSize = false;

protected:
    // Logs before raising, so the destruction test can check the order: this runs first, and the
    // child is still destroyed afterwards.
    void OnDestroy() override {
        Ran() << "frame destroyed";
        if (failInDestroy) {
            Raise(PendingError());
        }
    }
    void OnSize(UINT, int, int) override {
        if (failInSize) {
            Raise(PendingError());
        }
    }
    DECLARE_MESSAGE_MAP()
};
// kFailingUpdate has both an update handler and a command handler. The tests expect the update
// check to run first and, when it throws, to stop the command.
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kFailingCommand, OnFailingCommand)
ON_UPDATE_COMMAND_UI(kFailingUpdate, OnUpdateFailing)
ON_COMMAND(kFailingUpdate, OnMustNotRun)
ON_COMMAND(kAfterFailingUpdate, OnAfter)
END_MESSAGE_MAP()

class ChildWindow : public CWnd {
protected:
    // Logs its destruction, showing that child teardown continues after the parent's OnDestroy has
    // failed.
    void OnDestroy() override { Ran() << "child destroyed"; }
};

// Hosts the recording viewer as child 1000 and fails in its event handler.
class EventHost : public CWnd {
public:
    // Sink for event 6 of child 1000, the viewer. It logs and then raises, so its error has to go
    // back to the control as a code.
    bool OnViewerEvent() {
        Ran() << "event handler started";
        Raise(PendingError());
    }
    // Sink for event 7 of child 1001, not the viewer. Event 7 fired by the viewer must therefore
    // not reach it.
    bool OnOtherEvent() {
        Ran() << "event 7";
        return true;
    }
    // The child that CreateControl turns into the recording viewer under control ID 1000.
    CWnd viewer;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(EventHost, CWnd)
ON_EVENT(1000, 6, OnViewerEvent)
ON_EVENT(1001, 7, OnOtherEvent)
END_MESSAGE_MAP()

ResourceSet TestMenu() {
    // Gives kTestResource a title and a File popup. The popup's first item is the failing-update
    // command; the second, 777, has no handler in any map.
    ResourceSet set;
    set.strings[kTestResource] = QStringLiteral("Boundary");
    // The level-1 items sit inside the level-0 popup. The menu-opening test relies on the failing
    // item coming before the handlerless one.
    set.menus[kTestResource] = {
        {0, MenuItemKind::Popup, QStringLiteral("&File"), 0},
        {1, MenuItemKind::Command, QStringLiteral("&Fails"), kFailingUpdate},
        {1, MenuItemKind::Command, QStringLiteral("&Nowhere"), 777},
    };
    return set;
}
} // namespace

// Lets Error be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Error)

class HandlerBoundaryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    // Captures message boxes instead of showing them. It is recreated for every test, so each test
    // starts with none.
    std::unique_ptr<test::MessageBoxCapture> m_boxes;

    // Builds the same eleven rows for every handler kind; only the fallback text differs between
    // commands and the other kinds. The expected result is the thrown code for COleException,
    // DISP_E_EXCEPTION for dispatch errors, E_OUTOFMEMORY for bad_alloc and E_FAIL for everything
    // else, including S_FALSE.
    void addErrorRows(HandlerKind kind) {
        const QString fallback = kind == HandlerKind::Command ? QStringLiteral("Command failed.")
                                                              : QStringLiteral("Internal application error.");
        QTest::addColumn<Error>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<UINT>("type");
        QTest::addColumn<HRESULT>("result");
        // Every row except the memory shortage expects the stop icon.
        const UINT stop = MB_OK | MB_ICONSTOP;
        QTest::newRow("a dispatch error shows its description")
            << Error::DispatchWithDescription << QStringLiteral("The drawing is locked by another user.")
            << stop << DISP_E_EXCEPTION;
        QTest::newRow("a dispatch error without description shows its code's text")
            << Error::DispatchWithoutDescription << QStringLiteral("Access is denied.") << stop
            << DISP_E_EXCEPTION;
        QTest::newRow("a known code shows the system's text")
            << Error::OleKnownCode << QStringLiteral("Access is denied.") << stop << E_ACCESSDENIED;
        QTest::newRow("a type mismatch")
            << Error::OleTypeMismatch << QStringLiteral("Type mismatch.") << stop << DISP_E_TYPEMISMATCH;
        QTest::newRow("an unknown code shows the fallback")
            << Error::OleUnknownCode << fallback << stop << kUnknownCode;
        QTest::newRow("a success code still fails the handler")
            << Error::OleSuccessCode << fallback << stop << E_FAIL;
        QTest::newRow("a file error shows its message")
            << Error::FileBadPath << QStringLiteral("an unnamed file contains an incorrect path.") << stop
            << E_FAIL;
        QTest::newRow("an invalid argument shows the fallback")
            << Error::InvalidArgument << fallback << stop << E_FAIL;
        QTest::newRow("a memory shortage shows the exclamation icon")
            << Error::MemoryShortage << fallback << (MB_OK | MB_ICONEXCLAMATION) << E_OUTOFMEMORY;
        QTest::newRow("a standard exception shows the fallback")
            << Error::StandardError << fallback << stop << E_FAIL;
        QTest::newRow("anything else thrown shows the fallback")
            << Error::NotAnException << fallback << stop << E_FAIL;
    }

private slots:
    // One-time setup: English resources with the test menu added, then OLE and control
    // containment, which the event tests need before CreateControl can host the viewer.
    void initTestCase() {
        qRegisterMetaType<Error>();
        AfxSetResourceLanguage(ResourceLanguage::English);
        AfxAddResourceSet(ResourceLanguage::English, TestMenu());
        AfxOleInit();
        AfxEnableControlContainer();
    }

    // A fresh application and a fresh capture for every test, so no main window or earlier box
    // carries over.
    void init() {
        Ran().clear();
        m_app = std::make_unique<TestApp>();
        m_boxes = std::make_unique<test::MessageBoxCapture>();
    }

    // Tears down in reverse order of creation, then runs the deferred deletions so windows
    // destroyed during the test are freed before the next one starts.
    void cleanup() {
        m_boxes.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void errorInACommandShowsOneBox_data() { addErrorRows(HandlerKind::Command); }
    // Calls the boundary directly. The lambda sets a flag before throwing, and the flag must still
    // be set afterwards because the boundary does not undo work done before the error.
    void errorInACommandShowsOneBox() {
        QFETCH(Error, error);
        QFETCH(QString, text);
        QFETCH(UINT, type);
        QFETCH(HRESULT, result);
        bool changedBeforeFailure = false;
        const HRESULT returned = AfxCallHandler(HandlerKind::Command, [&] {
            changedBeforeFailure = true;
            Raise(error);
        });
        QCOMPARE(returned, result);
        QCOMPARE(m_boxes->Texts(), QStringList{text});
        // Only the first box is inspected, since the Texts comparison has already shown there is
        // exactly one.
        QCOMPARE(m_boxes->Boxes().front().type, type);
        QCOMPARE(m_boxes->Boxes().front().caption, QStringLiteral("BoundaryTest"));
        QVERIFY(changedBeforeFailure);
    }

    void errorInAWindowMessageShowsOneBox_data() { addErrorRows(HandlerKind::Message); }
    void errorInAWindowMessageShowsOneBox() {
        QFETCH(Error, error);
        QFETCH(QString, text);
        QFETCH(UINT, type);
        QFETCH(HRESULT, result);
        // The same rows as for commands but with the internal-error fallback. The caption is not
        // checked for this kind.
        QCOMPARE(AfxCallHandler(HandlerKind::Message, [&] { Raise(error); }), result);
        QCOMPARE(m_boxes->Texts(), QStringList{text});
        QCOMPARE(m_boxes->Boxes().front().type, type);
    }

    void errorInAnEventHandlerGoesBackUnseen_data() { addErrorRows(HandlerKind::Event); }
    void errorInAnEventHandlerGoesBackUnseen() {
        QFETCH(Error, error);
        QFETCH(HRESULT, result);
        // Events return the same codes as the other kinds but must show no box at all.
        QCOMPARE(AfxCallHandler(HandlerKind::Event, [&] { Raise(error); }), result);
        QVERIFY(m_boxes->Boxes().empty());
    }

    void handlerWithoutErrorShowsNothing() {
        bool ran = false;
        for (HandlerKind kind : {HandlerKind::Command, HandlerKind::Message, HandlerKind::Event}) {
            // A handler that returns normally yields S_OK for each of the three kinds.
            QCOMPARE(AfxCallHandler(kind, [&] { ran = true; }), S_OK);
        }
        QVERIFY(ran);
        QVERIFY(m_boxes->Boxes().empty());
    }

    // The same boundary, reached the ways the program reaches it.

    void failingCommandShowsTheCommandFallbackOwnedByTheMainWindow() {
        // OleUnknownCode has no system text, so the command fallback "Command failed." is
        // expected.
        PendingError() = Error::OleUnknownCode;
        auto* frame = new TestFrame;
        QVERIFY(frame->LoadFrame(kTestResource));
        // With the frame as main window, the box is expected to be owned by the frame's handle.
        m_app->m_pMainWnd = frame;
        // Routes kFailingCommand through the message map to OnFailingCommand, which logs and then
        // throws.
        frame->OnCommand(kFailingCommand);
        QCOMPARE(Ran(), QStringList{"command started"});
        QCOMPARE(m_boxes->Texts(), QStringList{"Command failed."});
        QCOMPARE(m_boxes->Boxes().front().owner, frame->GetSafeHwnd());
        // The frame survives the failed command and is destroyed explicitly afterwards.
        QVERIFY(frame->IsWindow());
        frame->DestroyWindow();
    }

    void failingUpdateCheckBeforeACommandShowsTheCommandFallbackAndSkipsTheCommand() {
        PendingError() = Error::OleUnknownCode;
        auto* frame = new TestFrame;
        QVERIFY(frame->LoadFrame(kTestResource));
        // The update check for this command throws, so the box shows the command fallback and
        // OnMustNotRun never runs.
        frame->OnCommand(kFailingUpdate);
        QCOMPARE(m_boxes->Texts(), QStringList{"Command failed."});
        QVERIFY(!Ran().contains("command after failing update"));
        frame->DestroyWindow();
    }

    void failingUpdateWhileAMenuOpensShowsTheMessageFallbackAndUpdatesNoFurtherItem() {
        PendingError() = Error::OleUnknownCode;
        auto* frame = new TestFrame;
        QVERIFY(frame->LoadFrame(kTestResource));
        // value() yields null for a missing index, and the QVERIFY checks below stop the test
        // instead of dereferencing it.
        QMenu* file = frame->GetMenuBar()->actions().value(0)->menu();
        QVERIFY(file);
        QAction* later = file->actions().value(1);
        QVERIFY(later);
        // Opening the popup updates its items through the message boundary. The first item's
        // update throws, so the menu-opening path shows the message fallback.
        emit file->aboutToShow();
        QCOMPARE(m_boxes->Texts(), QStringList{"Internal application error."});
        QCOMPARE(m_boxes->Boxes().front().type, MB_OK | MB_ICONSTOP);
        QVERIFY(later->isEnabled()); // would be disabled (no handler) had it been updated
        frame->DestroyWindow();
    }

    void failingDestructionHandlerShowsTheMessageFallbackAndDestructionCompletes() {
        PendingError() = Error::OleUnknownCode;
        auto* frame = new TestFrame;
        QVERIFY(frame->LoadFrame(kTestResource));
        // The child lives on the stack, so it outlives the frame that DestroyWindow deletes and
        // can still be asked IsWindow.
        ChildWindow child;
        QVERIFY(child.Create(QString(), QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 10, 10), frame, 5));
        frame->failInDestroy = true;
        QVERIFY(frame->DestroyWindow()); // the frame is deleted
        // The frame's own OnDestroy runs and fails first, and the child is still destroyed after
        // it.
        QCOMPARE(Ran(), (QStringList{"frame destroyed", "child destroyed"}));
        QCOMPARE(m_boxes->Texts(), QStringList{"Internal application error."});
        QVERIFY(!child.IsWindow());
    }

    void failingSizeHandlerShowsTheMessageFallback() {
        // A dispatch error with a description shows its own text even inside a window message.
        PendingError() = Error::DispatchWithDescription;
        auto* frame = new TestFrame;
        QVERIFY(frame->LoadFrame(kTestResource));
        frame->failInSize = true;
        // Delivers a size message, which OnSize turns into the pending error.
        frame->SendSize();
        QCOMPARE(m_boxes->Texts(), QStringList{"The drawing is locked by another user."});
        // Cleared so that destroying the frame below raises nothing further.
        frame->failInSize = false;
        frame->DestroyWindow();
    }

    void failingEventHandlerReturnsItsCodeToTheControlAndShowsNothing_data() {
        QTest::addColumn<Error>("error");
        QTest::addColumn<HRESULT>("result");
        QTest::newRow("a known code") << Error::OleKnownCode << E_ACCESSDENIED;
        QTest::newRow("a dispatch error") << Error::DispatchWithDescription << DISP_E_EXCEPTION;
        QTest::newRow("a memory shortage") << Error::MemoryShortage << E_OUTOFMEMORY;
    }
    void failingEventHandlerReturnsItsCodeToTheControlAndShowsNothing() {
        QFETCH(Error, error);
        QFETCH(HRESULT, result);
        PendingError() = error;
        // Registers the recording viewer's control class and returns its recorder, which fires
        // events at the host the way the control would.
        test::ViewerRecorder& viewer = test::RegisterRecordingViewer();
        EventHost host;
        QVERIFY(host.CreateEx(0, QString(), QString(), WS_OVERLAPPED, QRect(0, 0, 200, 100), nullptr, 0));
        QVERIFY(host.viewer.CreateControl(QString::fromLatin1(test::kViewerClassId), QString(),
                                          WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 100), &host, 1000));
        // Event 6 from control 1000 reaches OnViewerEvent. Its error comes back as the returned
        // code, matching the mapping in addErrorRows.
        QCOMPARE(viewer.FireEvent(6), result);
        QCOMPARE(Ran(), QStringList{"event handler started"});
        QVERIFY(m_boxes->Boxes().empty());
        // The host is still a window after the failing event.
        QVERIFY(host.IsWindow());
    }

    void eventWithoutSinkEntrySucceedsAndRunsNothing_data() {
        QTest::addColumn<DISPID>("event");
        // Event 7 is sunk only for control 1001, and event 5 for no control at all, so neither
        // matches the viewer's entry.
        QTest::newRow("an event the host does not sink") << DISPID(7);
        QTest::newRow("another control's event number") << DISPID(5);
    }
    void eventWithoutSinkEntrySucceedsAndRunsNothing() {
        QFETCH(DISPID, event);
        test::ViewerRecorder& viewer = test::RegisterRecordingViewer();
        EventHost host;
        QVERIFY(host.CreateEx(0, QString(), QString(), WS_OVERLAPPED, QRect(0, 0, 200, 100), nullptr, 0));
        QVERIFY(host.viewer.CreateControl(QString::fromLatin1(test::kViewerClassId), QString(),
                                          WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 100), &host, 1000));
        // Without a matching sink entry the fire reports success, no handler runs and nothing is
        // shown.
        QCOMPARE(viewer.FireEvent(event), S_OK);
        QVERIFY(Ran().isEmpty());
        QVERIFY(m_boxes->Boxes().empty());
    }
};

DRAWLET_TEST_MAIN(HandlerBoundaryTest)
#include "HandlerBoundaryTest.moc"
