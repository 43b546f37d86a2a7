// The view's loading operation and the viewer wrapper: OpenDocument hands the path to the viewer
// with the wait cursor showing, returns the viewer's answer and repaints it, and lets the viewer's
// errors pass on untouched; each wrapper operation is the dispatch call the viewer expects.

#include "MessageBoxCapture.h"
#include "ProgramRun.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "framework/OleException.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtTest>
#include <functional>

namespace {
using test::ViewerCall;
namespace Dispid = test::Dispid;

// Lets the window system deliver what it has pending: paints, layout.
void Settle() {
    // Several rounds are run because handling one event can post another, such as a paint after a
    // layout. A single pass could leave those pending.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// name labels the data row. call runs one wrapper method on the viewer and returns its result as a
// variant, which is empty for void methods. sent is the exact dispatch call the recorder must see.
struct WrapperOperation {
    const char* name;
    std::function<QVariant(CVisioCtrl&)> call;
    ViewerCall sent;
};
// Each operation of the wrapper and the call it must make, numbers written out here.
const std::vector<WrapperOperation>& WrapperOperations() {
    // The static vector is built on first use. The data function reads it for row names and the
    // test indexes into it, so both see the same order.
    static const std::vector<WrapperOperation> operations{
        {"LoadDocument",
         [](CVisioCtrl& v) { return QVariant(v.LoadDocument(QStringLiteral("/d/a.vsdx"))); },
         {0x60020034, DISPATCH_METHOD, {QStringLiteral("/d/a.vsdx")}}},
        {"CloseDocument",
         [](CVisioCtrl& v) {
             v.CloseDocument();
             return QVariant();
         },
         {0x6002003A, DISPATCH_METHOD, {}}},
        {"ShowViewerAbout",
         [](CVisioCtrl& v) {
             v.ShowViewerAbout();
             return QVariant();
         },
         {0x6002002C, DISPATCH_METHOD, {}}},
        {"ShowViewerHelp",
         [](CVisioCtrl& v) {
             v.ShowViewerHelp(1);
             return QVariant();
         },
         {0x6002002E, DISPATCH_METHOD, {1}}},
        {"ShowViewerProperties",
         [](CVisioCtrl& v) {
             v.ShowViewerProperties(QVariant(), QVariant());
             return QVariant();
         },
         {0x6002002F, DISPATCH_METHOD, {QVariant(), QVariant()}}},
        {"CloseAllowed",
         [](CVisioCtrl& v) { return QVariant(v.GetCloseAllowed()); },
         {8, DISPATCH_PROPERTYGET, {}}},
        {"ToolbarVisible get",
         [](CVisioCtrl& v) { return QVariant(v.GetToolbarVisible()); },
         {28, DISPATCH_PROPERTYGET, {}}},
        {"ToolbarVisible put",
         [](CVisioCtrl& v) {
             // The put goes to dispid 28, the same as the get, with the single argument false.
             v.SetToolbarVisible(false);
             return QVariant();
         },
         {28, DISPATCH_PROPERTYPUT, {false}}},
        {"ToolbarButtons get",
         [](CVisioCtrl& v) { return QVariant(v.GetToolbarButtons()); },
         {31, DISPATCH_PROPERTYGET, {}}},
        {"PropertyDialogEnabled get",
         [](CVisioCtrl& v) { return QVariant(v.GetPropertyDialogEnabled()); },
         {20, DISPATCH_PROPERTYGET, {}}},
    };
    return operations;
}
} // namespace

class ChildViewTest : public QObject {
    Q_OBJECT

    test::ViewerRecorder* m_viewer = nullptr;
    // Both are created in init and reset in cleanup. m_viewer only points at the registered
    // recorder and owns nothing.
    std::unique_ptr<test::MessageBoxCapture> m_boxes;
    std::unique_ptr<test::ProgramRun> m_run;

    // This is valid only between init and cleanup, while m_run exists and Start has created the
    // frame.
    CChildView& view() { return m_run->Frame()->GetView(); }

private slots:
    // Start must succeed and leave a frame. Settle lets the start-up paints happen, and then calls
    // and journal are cleared, so each test sees only the viewer traffic it causes.
    void init() {
        test::PrepareProgram();
        test::RemoveProfileFile();
        m_viewer = &test::RegisterRecordingViewer();
        m_boxes = std::make_unique<test::MessageBoxCapture>();
        m_run = std::make_unique<test::ProgramRun>();
        QVERIFY(m_run->Start());
        QVERIFY(m_run->Frame());
        Settle();
        m_viewer->ClearCalls();
        m_viewer->ClearJournal();
    }
    void cleanup() {
        // The run is destroyed first, which closes and exits the program. Any box raised during
        // shutdown is therefore captured before the check that the test showed no message box.
        m_run.reset();
        QVERIFY(m_boxes->Boxes().empty());
        m_boxes.reset();
    }

    // The rows pass paths as they are: a URL with a space and a query, non-ASCII letters, and an
    // empty string. Rows with known false set no load result, so the recorder's answer for an
    // unknown path must be false.
    void openDocumentReturnsTheViewersAnswerForThePathAsGiven_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("a drawing the viewer reads") << "/home/ann/plan.vsdx" << true << true;
        QTest::newRow("a file the viewer cannot read") << "/home/ann/broken.vsd" << true << false;
        QTest::newRow("a path the viewer knows nothing of") << "/nowhere.vsdx" << false << false;
        QTest::newRow("a URL") << "https://example.org/some drawing.vstx?x=1&y=2" << true << true;
        QTest::newRow("umlauts and spaces") << "/home/jörg/Grundriß Büro.vsdx" << true << true;
        QTest::newRow("an empty path") << "" << false << false;
    }
    void openDocumentReturnsTheViewersAnswerForThePathAsGiven() {
        QFETCH(QString, path);
        QFETCH(bool, known);
        QFETCH(bool, loaded);
        if (known) {
            m_viewer->SetLoadResult(path, loaded);
        }
        // The return value must be the recorder's answer, and the single recorded call must carry
        // the path unchanged.
        QCOMPARE(view().OpenDocument(path), loaded);
        const std::vector<ViewerCall> expected{{Dispid::LoadDocument, DISPATCH_METHOD, {path}}};
        QCOMPARE(m_viewer->Calls(), expected);
    }

    void openDocumentRepaintsTheViewerWhateverItsAnswer_data() {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("loaded") << true;
        QTest::newRow("not loaded") << false;
    }
    // The paint count is compared only after Settle because the repaint may be queued rather than
    // immediate. Both a true and a false answer must lead to a repaint.
    void openDocumentRepaintsTheViewerWhateverItsAnswer() {
        QFETCH(bool, loaded);
        m_viewer->SetLoadResult(QStringLiteral("/d/a.vsdx"), loaded);
        const int paintsBefore = m_viewer->PaintCount();
        QCOMPARE(view().OpenDocument(QStringLiteral("/d/a.vsdx")), loaded);
        Settle();
        QVERIFY(m_viewer->PaintCount() > paintsBefore);
    }

    void openDocumentShowsTheWaitCursorOnlyWhileTheViewerLoads() {
        QVERIFY(!QGuiApplication::overrideCursor());
        Qt::CursorShape during = Qt::ArrowCursor;
        // The callback samples the override cursor while LoadDocument is being invoked. during
        // stays the arrow cursor if no override is active then, so the test passes only if a wait
        // cursor is pushed before the call and removed after it.
        m_viewer->SetOnInvoke([&](const ViewerCall& call) {
            if (call.dispid == Dispid::LoadDocument && QGuiApplication::overrideCursor()) {
                during = QGuiApplication::overrideCursor()->shape();
            }
        });
        view().OpenDocument(QStringLiteral("/d/a.vsdx"));
        QCOMPARE(during, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void errorOfTheViewerPassesOnWithoutRepaintAndRestoresTheCursor_data() {
        QTest::addColumn<bool>("described");
        QTest::newRow("a failure code") << false;
        QTest::newRow("the viewer's own description") << true;
    }
    // A description comes back as COleDispatchException with m_strDescription, and a bare code as
    // COleException with m_sc. Each branch checks it belongs to the row's case, so the wrong
    // exception kind fails.
    void errorOfTheViewerPassesOnWithoutRepaintAndRestoresTheCursor() {
        QFETCH(bool, described);
        if (described) {
            m_viewer->FailWithDescription(Dispid::LoadDocument, DISPATCH_METHOD,
                                          QStringLiteral("Server not found."));
        } else {
            m_viewer->FailWithCode(Dispid::LoadDocument, DISPATCH_METHOD, E_ACCESSDENIED);
        }
        const int paintsBefore = m_viewer->PaintCount();
        try {
            view().OpenDocument(QStringLiteral("https://example.org/a.vsdx"));
            // Reaching this line means OpenDocument returned normally instead of throwing.
            QFAIL("the viewer's error did not pass on");
        } catch (const COleDispatchException& e) {
            QVERIFY(described);
            QCOMPARE(e.m_strDescription, QStringLiteral("Server not found."));
        } catch (const COleException& e) {
            QVERIFY(!described);
            QCOMPARE(e.m_sc, E_ACCESSDENIED);
        }
        // Even when the load throws, the cursor must be restored. No paint may follow a failed
        // load.
        QVERIFY(!QGuiApplication::overrideCursor());
        Settle();
        QCOMPARE(m_viewer->PaintCount(), paintsBefore);
    }

    // Two loads in a row must produce exactly two LoadDocument calls, with no other call, such as
    // CloseDocument, between them.
    void secondDocumentGoesStraightToTheViewerWithNothingClosedFirst() {
        m_viewer->SetLoadResult(QStringLiteral("/d/a.vsdx"), true);
        m_viewer->SetLoadResult(QStringLiteral("/d/b.vsdx"), true);
        QVERIFY(view().OpenDocument(QStringLiteral("/d/a.vsdx")));
        QVERIFY(view().OpenDocument(QStringLiteral("/d/b.vsdx")));
        const std::vector<ViewerCall> expected{
            {Dispid::LoadDocument, DISPATCH_METHOD, {QStringLiteral("/d/a.vsdx")}},
            {Dispid::LoadDocument, DISPATCH_METHOD, {QStringLiteral("/d/b.vsdx")}},
        };
        QCOMPARE(m_viewer->Calls(), expected);
    }

    void eventRaisedWhileADocumentLoadsIsHandledInsideTheLoad() {
        m_viewer->SetLoadResult(QStringLiteral("/d/a.vsdx"), true);
        // The recorder raises the event while the load call is running. An S_OK result shows the
        // handler ran. The journal starts with the load call and ends with the event's entry and
        // its result.
        m_viewer->FireEventDuring(Dispid::LoadDocument, DISPATCH_METHOD, Dispid::ToolbarButtonsChangedEvent);
        QVERIFY(view().OpenDocument(QStringLiteral("/d/a.vsdx")));
        QCOMPARE(m_viewer->EventResults(), std::vector<HRESULT>{S_OK});
        const QStringList journal = m_viewer->Journal();
        QCOMPARE(journal.first(), QStringLiteral("call 0x60020034 (\"/d/a.vsdx\")"));
        QCOMPARE(journal.last(), QStringLiteral("event 6 -> 0x0"));
    }

    void wrapperOperationSendsItsDispatchCall_data() {
        QTest::addColumn<int>("operation");
        // Each row carries only the table index; the row name is taken from the same table entry.
        for (size_t i = 0; i < WrapperOperations().size(); ++i) {
            QTest::newRow(WrapperOperations()[i].name) << static_cast<int>(i);
        }
    }
    void wrapperOperationSendsItsDispatchCall() {
        QFETCH(int, operation);
        const WrapperOperation& op = WrapperOperations()[static_cast<size_t>(operation)];
        op.call(view().GetViewer());
        const std::vector<ViewerCall> expected{op.sent};
        // On a mismatch every sent call is rendered with Describe, so the failure message lists
        // what was sent beside what was expected.
        if (m_viewer->Calls() != expected) {
            QStringList sent;
            for (const ViewerCall& call : m_viewer->Calls()) {
                sent.append(test::Describe(call));
            }
            QFAIL(qPrintable("sent " + sent.join("; ") + ", expected " + test::Describe(op.sent)));
        }
    }

    // The getter turns the viewer's answer into a bool where any nonzero value is true. So 1 and
    // -1 both give true, and only 0 or false gives false.
    void booleanResultIsTrueForAnyNonzeroAnswer_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("-1, a variant's true") << QVariant(-1) << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
    }
    void booleanResultIsTrueForAnyNonzeroAnswer() {
        QFETCH(QVariant, answer);
        QFETCH(bool, result);
        m_viewer->SetProperty(Dispid::CloseAllowed, answer);
        QCOMPARE(view().GetViewer().GetCloseAllowed(), result);
    }

    // A string that cannot be turned into a boolean must throw COleException instead of quietly
    // yielding false.
    void viewerResultThatDoesNotConvertRaisesAnOleException() {
        m_viewer->SetProperty(Dispid::CloseAllowed, QStringLiteral("perhaps"));
        QVERIFY_THROWS_EXCEPTION(COleException, view().GetViewer().GetCloseAllowed());
    }
};

DRAWLET_TEST_MAIN(ChildViewTest)
#include "ChildViewTest.moc"
