// Calls into a hosted control: creating it by class identifier, converting its results to the type
// the caller asked for (or raising an OLE exception), converting what the caller puts, passing the
// control's own failures on, and the control's events reaching the host, also in the middle of one
// of the host's calls.

#include "MessageBoxCapture.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "framework/OleControlContainer.h"
#include "framework/OleException.h"

#include <QSize>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {
using test::Dispid::LoadDocument;
using test::Dispid::ToolbarButtons;
using Repeat = test::ViewerRecorder::Repeat;
using Creation = test::ViewerRecorder::Creation;

// The host's event map is keyed on this child id. The last test creates the control as id 1001 to
// show that the entry then does not match.
constexpr UINT kViewerId = 1000;
// A property the recorder answers with whatever a test stores.
constexpr DISPID kAnswer = test::Dispid::Zoom;

// Shared log for the event handler, cleared in init.
QStringList& Ran() {
    static QStringList ran;
    return ran;
}

// A window hosting the viewer as child 1000, with a handler for its event 6 that reads the viewer,
// as the program's view does.
class Host : public CWnd {
public:
    // Makes a nested call back into the viewer while the viewer is raising the event. With
    // failInEvent set it throws after the read, and the last-but-one test expects that code to go
    // back to the control as the event's result.
    bool OnViewerEvent() {
        Ran() << QStringLiteral("event handler read \"%1\"")
                     .arg(viewer.GetProperty(ToolbarButtons, VT_BSTR).toString());
        if (failInEvent) {
            AfxThrowOleException(E_ACCESSDENIED);
        }
        return true;
    }
    // Becomes the control's window through CreateControl. Every InvokeHelper and SetProperty in
    // this file goes through it.
    CWnd viewer;
    bool failInEvent = false;
    DECLARE_MESSAGE_MAP()
};
// ON_EVENT matches on both the child id and the event's dispid.
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_EVENT(kViewerId, test::Dispid::ToolbarButtonsChangedEvent, OnViewerEvent)
END_MESSAGE_MAP()

QVariant NaN() {
    // A NaN is not equal to zero, so it converts to true as a Boolean. It cannot become an
    // integer, so those conversions overflow.
    return std::numeric_limits<double>::quiet_NaN();
}
} // namespace

// Needed so Creation can be a QTest data column.
Q_DECLARE_METATYPE(test::ViewerRecorder::Creation)

class DispatchCallsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CWinApp> m_app;
    // Records any message box instead of showing it. Most tests assert it stays empty, because
    // failures here must reach the caller as exceptions.
    std::unique_ptr<test::MessageBoxCapture> m_boxes;
    std::unique_ptr<Host> m_host;
    // The recorder behind the hosted control. Not owned; init sets it anew for each row.
    test::ViewerRecorder* m_viewer = nullptr;

    // The default class identifier is the recorder's. The rectangle (4, 6, 300, 200) is checked
    // against the widget's geometry in the first test.
    bool createViewer(const QString& clsid = QString::fromLatin1(test::kViewerClassId)) {
        return m_host->viewer.CreateControl(clsid, QString(), WS_CHILD | WS_VISIBLE, QRect(4, 6, 300, 200),
                                            m_host.get(), kViewerId);
    }

private slots:
    // OLE and control containment are set up once, before any row creates a control.
    void initTestCase() {
        QVERIFY(AfxOleInit());
        AfxEnableControlContainer();
    }

    // The host is created as a top-level window, so CreateControl has a parent window to place the
    // control in.
    void init() {
        Ran().clear();
        m_app = std::make_unique<CWinApp>(QStringLiteral("DispatchTest"));
        m_boxes = std::make_unique<test::MessageBoxCapture>();
        m_viewer = &test::RegisterRecordingViewer();
        m_host = std::make_unique<Host>();
        QVERIFY(m_host->CreateEx(0, QString(), QString(), WS_OVERLAPPED, QRect(0, 0, 400, 300), nullptr, 0));
    }

    // The host goes first, destroying the control while the application still exists. Then posted
    // deletions are flushed.
    void cleanup() {
        m_host.reset();
        m_boxes.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void controlIsCreatedInPlaceAsAChildOfItsHost() {
        QWidget* parentSeen = nullptr;
        // Captures the parent widget the control's factory receives. It must be the host's window,
        // since the control is created in place.
        m_viewer->SetOnCreate([&](QWidget* parent) { parentSeen = parent; });
        QVERIFY(createViewer());
        CWnd& viewer = m_host->viewer;
        QVERIFY(viewer.IsWindow());
        QCOMPARE(parentSeen, m_host->GetSafeHwnd());
        QCOMPARE(viewer.GetSafeHwnd(), m_viewer->Widget());
        QCOMPARE(viewer.GetSafeHwnd()->parentWidget(), m_host->GetSafeHwnd());
        QCOMPARE(viewer.GetSafeHwnd()->geometry(), QRect(4, 6, 300, 200));
        QVERIFY(!viewer.GetSafeHwnd()->isHidden());
        QCOMPARE(viewer.GetDlgCtrlID(), kViewerId);
        QCOMPARE(viewer.GetParent(), m_host.get());
        QCOMPARE(m_viewer->CreatedCount(), 1);
        QVERIFY(m_boxes->Boxes().empty());
    }

    void classIdentifierIsFoundWhateverItsCase() {
        // A lower-case spelling of the identifier must still find the registered class.
        QVERIFY(createViewer(QStringLiteral("{f8cf7a98-2c45-4c8d-9151-2d716989ddab}")));
        QCOMPARE(m_viewer->CreatedCount(), 1);
    }

    // One row per way creation can fail. None of them may leave a child window, a created control
    // or a message box.
    void controlThatCannotBeCreatedLeavesNoWindowAndNoMessage_data() {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<Creation>("creation");
        QTest::newRow("class not registered") << false << Creation::Succeeds;
        QTest::newRow("factory returns nothing") << true << Creation::ReturnsNull;
        QTest::newRow("factory raises an OLE error") << true << Creation::ThrowsOleException;
        QTest::newRow("factory raises another error") << true << Creation::ThrowsStdException;
    }
    void controlThatCannotBeCreatedLeavesNoWindowAndNoMessage() {
        QFETCH(bool, registered);
        QFETCH(Creation, creation);
        if (!registered) {
            test::UnregisterViewerClass();
        }
        m_viewer->SetCreation(creation);
        QVERIFY(!createViewer());
        QVERIFY(!m_host->viewer.IsWindow());
        QVERIFY(m_host->GetChildren().empty());
        QCOMPARE(m_viewer->CreatedCount(), 0);
        QVERIFY(m_boxes->Boxes().empty());
        // With no control behind it, a later call raises a COleException rather than doing
        // nothing.
        QVERIFY_THROWS_EXCEPTION(COleException,
                                 m_host->viewer.InvokeHelper(kAnswer, DISPATCH_PROPERTYGET, VT_R8));
    }

    void destroyingTheHostDestroysTheControlAndItsWindow() {
        QVERIFY(createViewer());
        // QPointer becomes null when the widget is deleted, so the test can see that the control's
        // window is gone.
        QPointer<QWidget> widget = m_viewer->Widget();
        QVERIFY(m_host->DestroyWindow());
        QCOMPARE(m_viewer->DestroyedCount(), 1);
        QVERIFY(!m_viewer->IsAlive());
        QVERIFY(widget.isNull());
        QVERIFY(!m_host->viewer.IsWindow());
    }

    // Number-to-Boolean is true whenever the value is non-zero: 2, 0.5 and NaN all give true.
    // Boolean-to-integer gives -1 for true. -1 as VT_UI4 keeps its bits, giving 4294967295.
    void resultIsConvertedToTheRequestedType_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<VARTYPE>("vt");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("Boolean stays Boolean") << QVariant(true) << VT_BOOL << QVariant(true);
        QTest::newRow("1 is true") << QVariant(1) << VT_BOOL << QVariant(true);
        QTest::newRow("0 is false") << QVariant(0) << VT_BOOL << QVariant(false);
        QTest::newRow("any nonzero number is true") << QVariant(2) << VT_BOOL << QVariant(true);
        QTest::newRow("unsigned zero is false") << QVariant(0u) << VT_BOOL << QVariant(false);
        QTest::newRow("a fraction is true") << QVariant(0.5) << VT_BOOL << QVariant(true);
        QTest::newRow("not a number is not zero, so true") << NaN() << VT_BOOL << QVariant(true);
        QTest::newRow("numeric text as Boolean")
            << QVariant(QStringLiteral("1")) << VT_BOOL << QVariant(true);
        QTest::newRow("empty as Boolean is false") << QVariant() << VT_BOOL << QVariant(false);
        QTest::newRow("true as integer is -1") << QVariant(true) << VT_I4 << QVariant(-1);
        QTest::newRow("numeric text as integer") << QVariant(QStringLiteral("42")) << VT_I4 << QVariant(42);
        QTest::newRow("unsigned as integer") << QVariant(7u) << VT_I4 << QVariant(7);
        QTest::newRow("-1 as unsigned keeps its bits") << QVariant(-1) << VT_UI4 << QVariant(4294967295u);
        QTest::newRow("a colour stays unchanged") << QVariant(0x00C0FFEEu) << VT_UI4 << QVariant(0x00C0FFEEu);
        QTest::newRow("largest unsigned") << QVariant(4294967295.0) << VT_UI4 << QVariant(4294967295u);
        QTest::newRow("integer as double") << QVariant(100) << VT_R8 << QVariant(100.0);
        QTest::newRow("numeric text as double")
            << QVariant(QStringLiteral("0.75")) << VT_R8 << QVariant(0.75);
        QTest::newRow("text stays text")
            << QVariant(QStringLiteral("ZoomIn")) << VT_BSTR << QVariant(QStringLiteral("ZoomIn"));
        QTest::newRow("number as text") << QVariant(7) << VT_BSTR << QVariant(QStringLiteral("7"));
        QTest::newRow("true as text") << QVariant(true) << VT_BSTR << QVariant(QStringLiteral("True"));
        QTest::newRow("empty as text") << QVariant() << VT_BSTR << QVariant(QString());
        QTest::newRow("a variant passes unchanged")
            << QVariant(QSize(3, 4)) << VT_VARIANT << QVariant(QSize(3, 4));
    }
    void resultIsConvertedToTheRequestedType() {
        QFETCH(QVariant, answer);
        QFETCH(VARTYPE, vt);
        QFETCH(QVariant, expected);
        QVERIFY(createViewer());
        m_viewer->SetProperty(kAnswer, answer);
        const QVariant result = m_host->viewer.InvokeHelper(kAnswer, DISPATCH_PROPERTYGET, vt);
        // The type is compared as well as the value, so 100 must come back as the double 100.0,
        // not the int 100.
        QCOMPARE(result.metaType(), expected.metaType());
        QCOMPARE(result, expected);
    }

    // Range limits: 5e10 is above the int32 maximum of 2147483647. 4294967296.0 is one past the
    // largest unsigned 32-bit value. Negative values down to the int32 minimum reinterpret for
    // VT_UI4, but -2147483649.0 is one below that minimum, so it overflows.
    void resultThatDoesNotConvertRaisesAnOleException_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<VARTYPE>("vt");
        QTest::addColumn<HRESULT>("code");
        QTest::newRow("text as Boolean") << QVariant(QStringLiteral("yes")) << VT_BOOL << DISP_E_TYPEMISMATCH;
        QTest::newRow("text as integer") << QVariant(QStringLiteral("abc")) << VT_I4 << DISP_E_TYPEMISMATCH;
        QTest::newRow("text as double") << QVariant(QStringLiteral("x")) << VT_R8 << DISP_E_TYPEMISMATCH;
        QTest::newRow("not a number as integer") << NaN() << VT_I4 << DISP_E_OVERFLOW;
        QTest::newRow("not a number as unsigned") << NaN() << VT_UI4 << DISP_E_OVERFLOW;
        QTest::newRow("infinity as integer")
            << QVariant(std::numeric_limits<double>::infinity()) << VT_I4 << DISP_E_OVERFLOW;
        QTest::newRow("too large for an integer") << QVariant(5e10) << VT_I4 << DISP_E_OVERFLOW;
        QTest::newRow("too large for unsigned") << QVariant(4294967296.0) << VT_UI4 << DISP_E_OVERFLOW;
        QTest::newRow("too small for unsigned") << QVariant(-2147483649.0) << VT_UI4 << DISP_E_OVERFLOW;
        QTest::newRow("a size as text") << QVariant(QSize(3, 4)) << VT_BSTR << DISP_E_TYPEMISMATCH;
        QTest::newRow("a size as integer") << QVariant(QSize(3, 4)) << VT_I4 << DISP_E_TYPEMISMATCH;
        QTest::newRow("a type the framework does not know")
            << QVariant(1) << VARTYPE(9) << DISP_E_TYPEMISMATCH;
    }
    void resultThatDoesNotConvertRaisesAnOleException() {
        QFETCH(QVariant, answer);
        QFETCH(VARTYPE, vt);
        QFETCH(HRESULT, code);
        QVERIFY(createViewer());
        m_viewer->SetProperty(kAnswer, answer);
        // A conversion failure must come out as a COleException carrying the row's code, never as
        // the dispatch exception reserved for a control's own description.
        try {
            m_host->viewer.InvokeHelper(kAnswer, DISPATCH_PROPERTYGET, vt);
            QFAIL("the result converted");
        } catch (const COleDispatchException&) {
            QFAIL("a dispatch exception carries a control's own description, not a conversion failure");
        } catch (const COleException& e) {
            QCOMPARE(e.m_sc, code);
        }
    }

    // A plain failure code is passed on as it is, even one the framework does not know. A
    // control's described failure arrives as a COleDispatchException with its text.
    void controlFailurePassesOnUnchanged_data() {
        QTest::addColumn<bool>("described");
        QTest::addColumn<HRESULT>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("a failure code") << false << E_ACCESSDENIED << QString();
        QTest::newRow("an unknown failure code") << false << HRESULT(0x80041234u) << QString();
        QTest::newRow("the control's description")
            << true << DISP_E_EXCEPTION << QStringLiteral("No such page.");
    }
    void controlFailurePassesOnUnchanged() {
        QFETCH(bool, described);
        QFETCH(HRESULT, code);
        QFETCH(QString, description);
        QVERIFY(createViewer());
        if (described) {
            m_viewer->FailWithDescription(LoadDocument, DISPATCH_METHOD, description);
        } else {
            m_viewer->FailWithCode(LoadDocument, DISPATCH_METHOD, code);
        }
        try {
            m_host->viewer.InvokeHelper(LoadDocument, DISPATCH_METHOD, VT_BOOL, {QStringLiteral("/a.vsdx")});
            QFAIL("the failure did not pass on");
        } catch (const COleDispatchException& e) {
            QVERIFY(described);
            QCOMPARE(e.m_strDescription, description);
        } catch (const COleException& e) {
            QVERIFY(!described);
            QCOMPARE(e.m_sc, code);
        }
        // The method was called exactly once: no retry after the failure.
        QCOMPARE(m_viewer->CallsTo(LoadDocument).size(), size_t(1));
        QVERIFY(m_boxes->Boxes().empty()); // only a handler boundary shows anything
    }

    // Puts go through the same conversions as results. -1 for a VT_UI4 colour is sent as
    // 4294967295, and the unsigned maximum sent as VT_R8 becomes 4294967295.0.
    void putValueIsConvertedBeforeItIsSent_data() {
        QTest::addColumn<DISPID>("dispid");
        QTest::addColumn<VARTYPE>("vt");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("sent");
        QTest::newRow("a colour given signed")
            << test::Dispid::BackColor << VT_UI4 << QVariant(-1) << QVariant(4294967295u);
        QTest::newRow("a Boolean given as 2")
            << test::Dispid::GridVisible << VT_BOOL << QVariant(2) << QVariant(true);
        QTest::newRow("a zoom given as a whole number")
            << test::Dispid::Zoom << VT_R8 << QVariant(100) << QVariant(100.0);
        QTest::newRow("a zoom given unsigned")
            << test::Dispid::Zoom << VT_R8 << QVariant(4294967295u) << QVariant(4294967295.0);
        QTest::newRow("text") << test::Dispid::ToolbarButtons << VT_BSTR << QVariant(QStringLiteral("None"))
                              << QVariant(QStringLiteral("None"));
    }
    void putValueIsConvertedBeforeItIsSent() {
        QFETCH(DISPID, dispid);
        QFETCH(VARTYPE, vt);
        QFETCH(QVariant, value);
        QFETCH(QVariant, sent);
        QVERIFY(createViewer());
        m_host->viewer.SetProperty(dispid, vt, value);
        // Exactly one recorded call, a put with the already converted value. Property() shows that
        // the control stored that value.
        const std::vector<test::ViewerCall> expected{{dispid, DISPATCH_PROPERTYPUT, {sent}}};
        QCOMPARE(m_viewer->Calls(), expected);
        QCOMPARE(m_viewer->Property(dispid), sent);
    }

    void putValueThatDoesNotConvertIsNotSent() {
        QVERIFY(createViewer());
        QVERIFY_THROWS_EXCEPTION(COleException, m_host->viewer.SetProperty(test::Dispid::GridVisible, VT_BOOL,
                                                                           QStringLiteral("sometimes")));
        // Conversion happens before the call, so a failing value never reaches the control.
        QVERIFY(m_viewer->Calls().empty());
    }

    void eventRaisedDuringAHostCallRunsItsHandlerInsideThatCall() {
        QVERIFY(createViewer());
        m_viewer->SetProperty(ToolbarButtons, QStringLiteral("ZoomIn,|,NextPage"));
        m_viewer->SetLoadResult(QStringLiteral("/a.vsdx"), true);
        // The recorder raises the event while it is inside LoadDocument, before the load returns.
        m_viewer->FireEventDuring(LoadDocument, DISPATCH_METHOD, test::Dispid::ToolbarButtonsChangedEvent);
        const QVariant loaded =
            m_host->viewer.InvokeHelper(LoadDocument, DISPATCH_METHOD, VT_BOOL, {QStringLiteral("/a.vsdx")});
        // The load's own result is unaffected by the nested event.
        QCOMPARE(loaded, QVariant(true));
        QCOMPARE(Ran(), QStringList{"event handler read \"ZoomIn,|,NextPage\""});
        // The handler's own call into the viewer happens while the load is still in progress.
        QCOMPARE(m_viewer->Journal(),
                 (QStringList{"create", "call 0x60020034 (\"/a.vsdx\")", "get 31", "event 6 -> 0x0"}));
    }

    void failureInANestedEventHandlerGoesToTheControlNotToTheHostsCall() {
        QVERIFY(createViewer());
        m_host->failInEvent = true;
        m_viewer->SetLoadResult(QStringLiteral("/a.vsdx"), true);
        m_viewer->FireEventDuring(LoadDocument, DISPATCH_METHOD, test::Dispid::ToolbarButtonsChangedEvent,
                                  Repeat::Once);
        const QVariant loaded =
            m_host->viewer.InvokeHelper(LoadDocument, DISPATCH_METHOD, VT_BOOL, {QStringLiteral("/a.vsdx")});
        QCOMPARE(loaded, QVariant(true));
        // The handler's exception becomes the event's result, which goes back to the control. The
        // host's call still returns true and no message box appears.
        QCOMPARE(m_viewer->EventResults(), std::vector<HRESULT>{E_ACCESSDENIED});
        QVERIFY(m_boxes->Boxes().empty());
    }

    void eventOfAnotherControlIdDoesNotReachTheHandler() {
        // Created as child 1001 and without WS_VISIBLE. The host's map entry is for 1000.
        QVERIFY(m_host->viewer.CreateControl(QString::fromLatin1(test::kViewerClassId), QString(), WS_CHILD,
                                             QRect(), m_host.get(), kViewerId + 1));
        // The control sees a successful firing, yet no handler runs, because no entry matches id
        // 1001.
        QCOMPARE(m_viewer->FireEvent(test::Dispid::ToolbarButtonsChangedEvent), S_OK);
        QVERIFY(Ran().isEmpty());
    }
};

DRAWLET_TEST_MAIN(DispatchCallsTest)
#include "DispatchCallsTest.moc"
