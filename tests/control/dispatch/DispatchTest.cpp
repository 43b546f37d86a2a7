// The viewer control through its dispatch interface only, as the host sees it: registration, the
// members' types, conversions, limits and failures, loading and event 6.

#include "DrawingFixtures.h"
#include "control/dispatch/ViewerControl.h"
#include "framework/DispatchControl.h"
#include "framework/OleException.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ViewerIds.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <limits>
#include <optional>

using namespace DrawingViewer;

namespace {

// Runs `call` and returns the code carried by a COleException (m_sc) or a COleDispatchException
// (m_scError). It returns S_OK when nothing is thrown, and lets any other exception through to the
// test.
HRESULT failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const COleException& e) {
        return e.m_sc;
    } catch (const COleDispatchException& e) {
        return e.m_scError;
    }
    return S_OK;
}

} // namespace

class DispatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registeredUnderItsClassIdentifier();
    void displayPropertiesHaveTheirTypes_data();
    void displayPropertiesHaveTheirTypes();
    void putAcceptsConvertibleValues_data();
    void putAcceptsConvertibleValues();
    void zoomPutStaysSane_data();
    void zoomPutStaysSane();
    void wrongCallsRaiseTheirCodes_data();
    void wrongCallsRaiseTheirCodes();
    void closeAllowedFollowsTheShownDocument();
    void failedLoadAlertsAndKeepsTheEarlierDrawing();
    void failedLoadWithAlertsOffShowsNothing();
    void drawingThatShowsNothingIsDamagedUnlessReadAsItsKind_data();
    void drawingThatShowsNothingIsDamagedUnlessReadAsItsKind();
    void toolbarChangeByTheUserRaisesEvent6ButAPutDoesNot();
    void eventSinkMayCallBackIntoTheControl();
    void propertiesDialogOpensOnlyWhenEnabled();
    void controlSurvivesItsWindowGoingFirst();

private:
    QVariant get(DISPID dispid) { return m_control->Invoke(dispid, DISPATCH_PROPERTYGET, {}); }
    // A put passes the value as the one argument; the tests for wrong argument counts call Invoke
    // themselves.
    void put(DISPID dispid, const QVariant& value) {
        m_control->Invoke(dispid, DISPATCH_PROPERTYPUT, {value});
    }
    QVariant call(DISPID dispid, const QVariantList& args = {}) {
        return m_control->Invoke(dispid, DISPATCH_METHOD, args);
    }
    // Clicks the toolbar's context menu entry `text` as the user would.
    void toggleToolbarButtonAsUser(const QString& text);

    // Made afresh for each test in init, and released in cleanup, control before host.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<IDispatchControl> m_control;
    // The folder and the box drawing written into it are made once in initTestCase and last for
    // the whole case.
    QTemporaryDir m_dir;
    QString m_drawing;
    QStringList alerts() const { return m_boxes->Texts(); }
    // Optional, so each test gets a new capture and alerts() sees only its own boxes.
    std::optional<test::MessageBoxCapture> m_boxes;
};

void DispatchTest::initTestCase() {
    registerViewerControl();
    m_drawing =
        DrawingFixtures::Write(m_dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    QVERIFY(!m_drawing.isEmpty());
}

void DispatchTest::init() {
    // The capture is in place before the control exists, so no box from creation or loading
    // escapes it.
    m_boxes.emplace();
    m_host = std::make_unique<QWidget>();
    m_host->resize(640, 480);
    // The registry hands back a factory that builds the control under the given parent widget.
    m_control = AfxFindControlClass(QString::fromLatin1(test::kViewerClassId))(m_host.get());
    QVERIFY(m_control);
    m_control->Widget()->resize(640, 480);
    // The host is shown so the control paints and its context menus and dialogs can open.
    m_host->show();
}

void DispatchTest::cleanup() {
    // The control goes while its window still exists, and the capture goes last, after anything
    // that could raise a box.
    m_control.reset();
    m_host.reset();
    m_boxes.reset();
}

void DispatchTest::registeredUnderItsClassIdentifier() {
    // Looked up by the literal identifier instead of the shared constant, so a change to either
    // shows here.
    QVERIFY(AfxFindControlClass(QStringLiteral("{f8cf7a98-2c45-4c8d-9151-2d716989ddab}")));
    QCOMPARE(m_control->Widget()->parentWidget(), m_host.get());
}

void DispatchTest::displayPropertiesHaveTheirTypes_data() {
    QTest::addColumn<int>("dispid");
    QTest::addColumn<int>("type");
    const struct {
        const char* name;
        DISPID dispid;
        QMetaType::Type type;
    } table[] = {
        {"ToolbarVisible", 28, QMetaType::Bool},
        {"ToolbarButtons", 31, QMetaType::QString},
        {"ToolbarCustomizable", 32, QMetaType::Bool},
        {"AlertsEnabled", 1, QMetaType::Bool},
        {"BackColor", -501, QMetaType::UInt},
        {"ContextMenuEnabled", 3, QMetaType::Bool},
        {"GridVisible", 9, QMetaType::Bool},
        {"HighQualityRender", 10, QMetaType::Bool},
        {"MarkupOverlaysVisible", 46, QMetaType::Bool},
        {"PageColor", 16, QMetaType::UInt},
        {"PageVisible", 19, QMetaType::Bool},
        {"PageTabsVisible", 30, QMetaType::Bool},
        {"PreviewMode", 53, QMetaType::Bool},
        {"PropertyDialogEnabled", 20, QMetaType::Bool},
        {"ScrollbarsVisible", 21, QMetaType::Bool},
        {"SizeGripVisible", 26, QMetaType::Bool},
        {"Zoom", 29, QMetaType::Double},
        {"CloseAllowed", 8, QMetaType::Bool},
    };
    for (const auto& row : table) {
        QTest::newRow(row.name) << int(row.dispid) << int(row.type);
    }
}

// Each get answers with its type, and putting back what was read changes nothing.
void DispatchTest::displayPropertiesHaveTheirTypes() {
    QFETCH(int, dispid);
    QFETCH(int, type);
    const QVariant value = get(dispid);
    QCOMPARE(value.metaType().id(), type);
    // CloseAllowed has no put: the wrong-call table expects DISP_E_MEMBERNOTFOUND for it.
    if (dispid != test::Dispid::CloseAllowed) {
        put(dispid, value);
        QCOMPARE(get(dispid), value);
    }
}

void DispatchTest::putAcceptsConvertibleValues_data() {
    QTest::addColumn<int>("dispid");
    QTest::addColumn<QVariant>("put");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bool from int 0") << 9 << QVariant(0) << QVariant(false);
    // Any non-zero number reads as true, as 2 does here.
    QTest::newRow("bool from int 2") << 9 << QVariant(2) << QVariant(true);
    QTest::newRow("bool from uint") << 28 << QVariant(1u) << QVariant(true);
    QTest::newRow("bool from double") << 19 << QVariant(0.0) << QVariant(false);
    QTest::newRow("bool from string") << 3 << QVariant(QStringLiteral("False")) << QVariant(false);
    QTest::newRow("colour from uint") << -501 << QVariant(0x00123456u) << QVariant(0x00123456u);
    QTest::newRow("colour from int") << 16 << QVariant(0x00FF8000) << QVariant(0x00FF8000u);
    // A negative int keeps its bits: -1 becomes 0xFFFFFFFF.
    QTest::newRow("colour from negative int") << 16 << QVariant(-1) << QVariant(0xFFFFFFFFu);
    QTest::newRow("string from string")
        << 31 << QVariant(QStringLiteral("ZoomIn,|,Help")) << QVariant(QStringLiteral("ZoomIn,|,Help"));
    QTest::newRow("zoom from int") << 29 << QVariant(2) << QVariant(2.0);
    QTest::newRow("zoom from uint") << 29 << QVariant(3u) << QVariant(3.0);
    // An empty variant converts as it does in the host's own calls: to zero, false or no text.
    QTest::newRow("bool from empty") << 9 << QVariant() << QVariant(false);
    QTest::newRow("colour from empty") << -501 << QVariant() << QVariant(0u);
    QTest::newRow("zoom from empty") << 29 << QVariant() << QVariant(0.0);
    QTest::newRow("string from empty") << 31 << QVariant() << QVariant(QString());
}

void DispatchTest::putAcceptsConvertibleValues() {
    QFETCH(int, dispid);
    QFETCH(QVariant, put);
    QFETCH(QVariant, expected);
    this->put(dispid, put);
    QCOMPARE(get(dispid), expected);
}

void DispatchTest::zoomPutStaysSane_data() {
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("inForce");
    QTest::newRow("100 %") << 1.0 << 1.0;
    QTest::newRow("fit") << 0.0 << 0.0;
    // The zoom in force stays within 0.05 to 40, with 0 meaning fit. Values above the range take
    // 40, 0.001 takes 0.05, and negative or NaN values take 0.
    QTest::newRow("stored 4294967295") << 4294967295.0 << 40.0;
    QTest::newRow("negative") << -1.0 << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 40.0;
    QTest::newRow("tiny") << 0.001 << 0.05;
}

void DispatchTest::zoomPutStaysSane() {
    QFETCH(double, requested);
    QFETCH(double, inForce);
    // A drawing is loaded first, so the zoom applies to a page that is actually painted.
    QVERIFY(call(test::Dispid::LoadDocument, {m_drawing}).toBool());
    put(test::Dispid::Zoom, requested);
    QCOMPARE(get(test::Dispid::Zoom).toDouble(), inForce);
    m_control->Widget()->repaint(); // paints at that zoom without trouble
}

void DispatchTest::wrongCallsRaiseTheirCodes_data() {
    QTest::addColumn<int>("dispid");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("code");
    const int get = DISPATCH_PROPERTYGET;
    const int put = DISPATCH_PROPERTYPUT;
    const int method = DISPATCH_METHOD;
    QTest::newRow("unknown member") << 4242 << get << QVariantList{} << int(DISP_E_MEMBERNOTFOUND);
    QTest::newRow("unknown method") << 0x60020099 << method << QVariantList{} << int(DISP_E_MEMBERNOTFOUND);
    // A put of a property that has no put counts as a missing member, not as a type error.
    QTest::newRow("put of CloseAllowed") << 8 << put << QVariantList{true} << int(DISP_E_MEMBERNOTFOUND);
    QTest::newRow("put without value") << 9 << put << QVariantList{} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("put of two values") << 9 << put << QVariantList{true, false} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("get with argument") << 29 << get << QVariantList{1} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("load without path")
        << test::Dispid::LoadDocument << method << QVariantList{} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("load of a number")
        << test::Dispid::LoadDocument << method << QVariantList{5} << int(DISP_E_TYPEMISMATCH);
    QTest::newRow("close with argument")
        << test::Dispid::CloseDocument << method << QVariantList{1} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("help without topic")
        << test::Dispid::ShowViewerHelp << method << QVariantList{} << int(DISP_E_BADPARAMCOUNT);
    // The properties method takes two arguments, as the other tests pass them; one is a wrong
    // count.
    QTest::newRow("properties with one") << test::Dispid::ShowViewerProperties << method
                                         << QVariantList{QVariant()} << int(DISP_E_BADPARAMCOUNT);
    QTest::newRow("bool from word") << 9 << put << QVariantList{QStringLiteral("often")}
                                    << int(DISP_E_TYPEMISMATCH);
    QTest::newRow("zoom from word") << 29 << put << QVariantList{QStringLiteral("big")}
                                    << int(DISP_E_TYPEMISMATCH);
}

void DispatchTest::wrongCallsRaiseTheirCodes() {
    QFETCH(int, dispid);
    QFETCH(int, flags);
    QFETCH(QVariantList, args);
    QFETCH(int, code);
    // The flags column is an int in the table and narrowed to WORD for Invoke.
    QCOMPARE(failureOf([&] { m_control->Invoke(dispid, static_cast<WORD>(flags), args); }), HRESULT(code));
}

void DispatchTest::closeAllowedFollowsTheShownDocument() {
    QCOMPARE(get(test::Dispid::CloseAllowed), QVariant(false));
    QCOMPARE(call(test::Dispid::LoadDocument, {m_drawing}), QVariant(true));
    QCOMPARE(get(test::Dispid::CloseAllowed), QVariant(true));
    call(test::Dispid::CloseDocument);
    QCOMPARE(get(test::Dispid::CloseAllowed), QVariant(false));
    QVERIFY(alerts().isEmpty());
}

void DispatchTest::failedLoadAlertsAndKeepsTheEarlierDrawing() {
    QVERIFY(call(test::Dispid::LoadDocument, {m_drawing}).toBool());
    const QString garbage =
        DrawingFixtures::Write(m_dir, QStringLiteral("garbage.vsd"), QByteArray(2048, 'x'));
    const QString missing = m_dir.filePath(QStringLiteral("missing.vsdx"));
    // Three ways to fail: bytes no reader understands, a missing file, and a scheme the control
    // cannot fetch. Each alert must name the location, and the earlier drawing must stay.
    for (const QString& location : {garbage, missing, QStringLiteral("gopher://example.org/a.vsd")}) {
        m_boxes->Clear();
        QCOMPARE(call(test::Dispid::LoadDocument, {location}), QVariant(false));
        QCOMPARE(alerts().size(), 1);
        QVERIFY2(alerts().first().contains(location), qPrintable(alerts().first()));
        QCOMPARE(get(test::Dispid::CloseAllowed), QVariant(true)); // the earlier drawing is still shown
    }
}

void DispatchTest::failedLoadWithAlertsOffShowsNothing() {
    put(test::Dispid::AlertsEnabled, false);
    QCOMPARE(call(test::Dispid::LoadDocument, {m_dir.filePath(QStringLiteral("missing.vsdx"))}),
             QVariant(false));
    QVERIFY(alerts().isEmpty());
    // Nothing was shown before and the failed load shows nothing, so there is still no document to
    // close.
    QCOMPARE(get(test::Dispid::CloseAllowed), QVariant(false));
}

void DispatchTest::drawingThatShowsNothingIsDamagedUnlessReadAsItsKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: the corpus file `name`
    QTest::addColumn<bool>("opens");
    QTest::newRow("drawing without pages, its masters blank")
        << "lost-pages.vdx" << DrawingFixtures::BlankMastersWithoutPages() << false;
    QTest::newRow("drawing of a blank page") << "blank.vdx" << DrawingFixtures::BlankPageDrawing() << true;
    QTest::newRow("corpus drawing of a blank page")
        << "asposenet-CreateDiagram_Out.vdx" << QByteArray() << true;
    QTest::newRow("corpus stencil") << "asposenet-Basic.vss" << QByteArray() << true;
}

// A file that shows nothing only when read as what its name says it is not is damaged: the user is told
// and the earlier drawing stays; a blank drawing or a stencil read as what it is opens.
void DispatchTest::drawingThatShowsNothingIsDamagedUnlessReadAsItsKind() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QString path;
    // An empty byte array selects the corpus file. The macro skips or fails the test when the file
    // is absent, and declares corpusPath only in this block, so the path is copied out.
    if (bytes.isEmpty()) {
        REQUIRE_CORPUS_FILE(corpusPath, name);
        path = corpusPath;
    } else {
        path = DrawingFixtures::Write(m_dir, name, bytes);
    }
    auto* tabs = m_control->Widget()->findChild<QTabBar*>();
    QVERIFY(tabs);
    // The box drawing gives a known earlier state: two tabs, the first named "First".
    QVERIFY(call(test::Dispid::LoadDocument, {m_drawing}).toBool());
    m_boxes->Clear();

    QCOMPARE(call(test::Dispid::LoadDocument, {path}), QVariant(opens));
    if (opens) {
        QVERIFY2(alerts().isEmpty(), qPrintable(alerts().join(u'|')));
        QVERIFY(tabs->count() > 0);
        // A first tab other than "First" shows that the new drawing replaced the earlier one.
        QVERIFY(tabs->tabText(0) != QStringLiteral("First"));
        return;
    }
    QCOMPARE(alerts().size(), 1);
    QVERIFY2(alerts().first().contains(path) && alerts().first().contains(QStringLiteral("damaged")),
             qPrintable(alerts().first()));
    QCOMPARE(tabs->count(), 2); // the earlier drawing is still shown
    QCOMPARE(tabs->tabText(0), QStringLiteral("First"));
}

void DispatchTest::toggleToolbarButtonAsUser(const QString& text) {
    auto* toolbar = m_control->Widget()->findChild<QToolBar*>();
    QVERIFY(toolbar);
    // Emitting the signal below opens the menu and runs its event loop, and this timer fires
    // inside that loop. If the entry is not found, the menu is closed so the emit returns.
    QTimer::singleShot(0, this, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    emit toolbar->customContextMenuRequested(QPoint(5, 5));
}

void DispatchTest::toolbarChangeByTheUserRaisesEvent6ButAPutDoesNot() {
    QList<DISPID> events;
    m_control->Advise([&](DISPID event, const QVariantList& args) {
        events << event;
        // Event 6 is expected to carry no arguments; the sink answers E_INVALIDARG when it does.
        return args.isEmpty() ? S_OK : E_INVALIDARG;
    });
    // A put changes the buttons without raising event 6.
    put(test::Dispid::ToolbarButtons, QStringLiteral("ZoomIn,ZoomOut"));
    QVERIFY(events.isEmpty());

    toggleToolbarButtonAsUser(QStringLiteral("Help"));
    QCOMPARE(events, QList<DISPID>{6});
    // Turning on an entry from the menu appends its identifier at the end of the list.
    QCOMPARE(get(test::Dispid::ToolbarButtons), QVariant(QStringLiteral("ZoomIn,ZoomOut,Help")));

    toggleToolbarButtonAsUser(QStringLiteral("Zoom In"));
    QCOMPARE(events, (QList<DISPID>{6, 6}));
    // The menu shows "Zoom In" while the list holds "ZoomIn"; turning it off removes that
    // identifier.
    QCOMPARE(get(test::Dispid::ToolbarButtons), QVariant(QStringLiteral("ZoomOut,Help")));
}

// The host's handler of event 6 reads the buttons back while the control is raising the event.
void DispatchTest::eventSinkMayCallBackIntoTheControl() {
    QString readInSink;
    m_control->Advise([&](DISPID, const QVariantList&) {
        // The list read here already holds the new button, so the change is made before the event
        // is raised.
        readInSink = get(test::Dispid::ToolbarButtons).toString();
        put(test::Dispid::Zoom, 2.0);
        return S_OK;
    });
    put(test::Dispid::ToolbarButtons, QStringLiteral("Grid"));
    toggleToolbarButtonAsUser(QStringLiteral("Properties"));
    QCOMPARE(readInSink, QStringLiteral("Grid,Properties"));
    // A put made from inside the sink stays in force after the event returns.
    QCOMPARE(get(test::Dispid::Zoom).toDouble(), 2.0);
}

void DispatchTest::propertiesDialogOpensOnlyWhenEnabled() {
    int opened = 0;
    const auto closeDialogSoon = [&] {
        // The timer fires inside the dialog's modal loop and closes whatever modal widget is
        // active, counting each one.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++opened;
                dialog->close();
            }
        });
    };
    closeDialogSoon();
    call(test::Dispid::ShowViewerProperties, {QVariant(), QVariant()});
    QCOMPARE(opened, 1);

    put(test::Dispid::PropertyDialogEnabled, false);
    closeDialogSoon();
    call(test::Dispid::ShowViewerProperties, {QVariant(), QVariant()});
    // With no dialog to block on, the timer only runs here; it finds no modal widget, so the count
    // stays at 1.
    QCoreApplication::processEvents();
    QCOMPARE(opened, 1);
}

void DispatchTest::controlSurvivesItsWindowGoingFirst() {
    // Deleting the host deletes the control's widget with it. A later get must raise E_UNEXPECTED,
    // and releasing the control afterwards must still work.
    m_host.reset(); // deletes the control's window with its parent
    QCOMPARE(failureOf([&] { get(test::Dispid::Zoom); }), E_UNEXPECTED);
    m_control.reset();
}

QTEST_MAIN(DispatchTest)
#include "DispatchTest.moc"
