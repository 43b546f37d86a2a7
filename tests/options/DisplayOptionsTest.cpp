// The seventeen display options: applied from the profile when the viewer is created, eleven of
// them written back when the view goes, ToolbarButtons on the viewer's event 6. Checked through
// exactly what the program sends to a recording stand-in of the viewer, and through the settings file.

#include "MessageBoxCapture.h"
#include "ProgramSession.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "res/DrawletResources.h"

#include "framework/RecentDocuments.h"
#include "framework/Resources.h"

#include <QSettings>
#include <QTest>
#include <limits>

using namespace test;

namespace {
// The options read from the viewer and written to the profile when the view goes, in the order the
// reads happen. That order matters: the first test compares it call by call, and the last test
// relies on AlertsEnabled coming before GridVisible and the rest after it.
const QStringList kSavedAtDestruction{"ToolbarVisible",    "AlertsEnabled",     "BackColor",
                                      "GridVisible",       "HighQualityRender", "MarkupOverlaysVisible",
                                      "PageColor",         "PageVisible",       "PageTabsVisible",
                                      "ScrollbarsVisible", "SizeGripVisible"};
// Options that are applied at creation but never stored. Together with ToolbarButtons, which only
// the viewer's event writes, they are the options left out of the eleven.
const QStringList kNeverWritten{"ToolbarCustomizable", "ContextMenuEnabled", "PreviewMode",
                                "PropertyDialogEnabled", "Zoom"};

// Looks the name up in DisplayOptions() by a linear scan and returns the first match's dispid. A
// name not listed gives 0.
DISPID DispidOf(const QString& name) {
    for (const DisplayOption& option : DisplayOptions()) {
        if (name == QLatin1String(option.name)) {
            return option.dispid;
        }
    }
    return 0;
}

// Reads the "Visio" section from the settings file; keys come back prefixed as "Visio/Name". An
// absent key gives an invalid QVariant, which the tests use to mean "not written".
QVariant StoredValue(const QString& name) {
    return ReadProfileSections(QStringLiteral("Visio")).value(QStringLiteral("Visio/") + name);
}

// The property calls the viewer received, as "get N" / "put N" in order.
QStringList PropertyCalls() {
    // Only property gets and puts are kept. Method calls and anything with other flags are
    // dropped, so event firing and document loads do not disturb the sequences being compared.
    QStringList calls;
    for (const ViewerCall& call : RecordedViewer().Calls()) {
        if (call.flags == DISPATCH_PROPERTYGET) {
            calls << QStringLiteral("get %1").arg(call.dispid);
        } else if (call.flags == DISPATCH_PROPERTYPUT) {
            calls << QStringLiteral("put %1").arg(call.dispid);
        }
    }
    return calls;
}

QVariant LastPut(DISPID dispid) {
    const auto puts = RecordedViewer().CallsTo(dispid, DISPATCH_PROPERTYPUT);
    // The newest put wins, and its first argument is the value. No put, or a put without
    // arguments, yields an invalid QVariant.
    return puts.empty() ? QVariant() : puts.back().args.value(0);
}
} // namespace

// Each test starts with no settings file and a freshly registered recording viewer. A
// ProgramSession runs the program; leaving its scope, or calling Quit, takes the view down and
// triggers the saving reads.
class DisplayOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // PrepareProgram runs once for the whole class.
    void initTestCase() { PrepareProgram(); }
    void init() {
        // Removing the file first means no test sees values stored by an earlier one.
        RemoveProfileFile();
        RegisterRecordingViewer();
    }

    // Creation does a get then a put for each option, in DisplayOptions() order, with no other
    // property traffic between them.
    void creationGetsAndPutsEveryOptionInOrderAndDestructionReadsTheElevenInOrder() {
        ProgramSession program;
        QStringList expected;
        for (const DisplayOption& option : DisplayOptions()) {
            expected << QStringLiteral("get %1").arg(option.dispid)
                     << QStringLiteral("put %1").arg(option.dispid);
        }
        QCOMPARE(PropertyCalls(), expected);

        // Cleared so that only the calls made by the shutdown are compared, which should be gets
        // alone with no puts.
        RecordedViewer().ClearCalls();
        program.Quit();
        expected.clear();
        for (const QString& name : kSavedAtDestruction) {
            expected << QStringLiteral("get %1").arg(DispidOf(name));
        }
        QCOMPARE(PropertyCalls(), expected);
    }

    // With no profile, each put sends back the value the viewer reported, keeping its type;
    // GridVisible stays a bool.
    void aFirstRunPutsBackTheViewersOwnValuesAndLeavesTheElevenInTheProfile() {
        RecordedViewer().SetProperty(Dispid::BackColor, 0x00336699u);
        RecordedViewer().SetProperty(Dispid::ToolbarButtons, QStringLiteral("ZoomIn,ZoomOut"));
        {
            ProgramSession program;
            QCOMPARE(LastPut(Dispid::BackColor), QVariant(0x00336699u));
            QCOMPARE(LastPut(Dispid::ToolbarButtons), QVariant(QStringLiteral("ZoomIn,ZoomOut")));
            QCOMPARE(LastPut(Dispid::GridVisible).typeId(), QMetaType::Bool);
        }
        for (const QString& name : kSavedAtDestruction) {
            QVERIFY2(StoredValue(name).isValid(), qPrintable(name));
        }
        QCOMPARE(StoredValue(QStringLiteral("BackColor")).toUInt(), 0x00336699u);
        // ToolbarButtons is absent here even though the viewer had a value, because only the
        // change event stores it.
        for (const QString& name : kNeverWritten + QStringList{QStringLiteral("ToolbarButtons")}) {
            QVERIFY2(!StoredValue(name).isValid(), qPrintable(name));
        }
    }

    // sync() flushes the profile so that reading the file sees what the handler wrote.
    void eventSixWritesTheToolbarButtonsAlsoInsideACallOfTheProgram() {
        ProgramSession program;
        RecordedViewer().SetProperty(Dispid::ToolbarButtons, QStringLiteral("ZoomIn,|,Grid"));
        QCOMPARE(RecordedViewer().FireEvent(Dispid::ToolbarButtonsChangedEvent), S_OK);
        program.App().GetProfile()->sync();
        QCOMPARE(StoredValue(QStringLiteral("ToolbarButtons")).toString(), QStringLiteral("ZoomIn,|,Grid"));

        // Raised while the program waits for a load.
        RecordedViewer().SetProperty(Dispid::ToolbarButtons, QStringLiteral("NextPage"));
        // The event is fired from inside the LoadDocument method call, so the handler runs while
        // OpenDocument is still waiting. The path does not need to exist for this.
        RecordedViewer().FireEventDuring(Dispid::LoadDocument, DISPATCH_METHOD,
                                         Dispid::ToolbarButtonsChangedEvent);
        program.Frame()->GetView().OpenDocument(QStringLiteral("/nowhere.vsdx"));
        program.App().GetProfile()->sync();
        QCOMPARE(StoredValue(QStringLiteral("ToolbarButtons")).toString(), QStringLiteral("NextPage"));
    }

    // The E_ACCESSDENIED from the failed get becomes the event's return value instead of a message
    // box, and nothing is stored.
    void aFailingReadInTheEventHandlerGoesBackToTheViewerAndShowsNothing() {
        ProgramSession program;
        MessageBoxCapture boxes;
        RecordedViewer().FailWithCode(Dispid::ToolbarButtons, DISPATCH_PROPERTYGET, E_ACCESSDENIED);
        QCOMPARE(RecordedViewer().FireEvent(Dispid::ToolbarButtonsChangedEvent), E_ACCESSDENIED);
        QCOMPARE(boxes.Texts(), QStringList());
        program.App().GetProfile()->sync();
        QVERIFY(!StoredValue(QStringLiteral("ToolbarButtons")).isValid());
    }

    // Rows run viewer zoom, stored text, expected put. For -2.5, truncation gives -2, and read as
    // unsigned that is 2^32 - 2 = 4294967294. NaN has no whole number and is put as 0.
    void zoomIsTruncatedForTheDefaultAndReadUnsigned_data() {
        QTest::addColumn<double>("viewerZoom");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("put");
        QTest::newRow("0.75 becomes 0") << 0.75 << QByteArray() << 0.0;
        QTest::newRow("100.6 becomes 100") << 100.6 << QByteArray() << 100.0;
        QTest::newRow("-2.5 truncates toward zero") << -2.5 << QByteArray() << 4294967294.0;
        QTest::newRow("stored 4294967295 is unsigned") << 1.0 << QByteArray("4294967295") << 4294967295.0;
        QTest::newRow("stored 250") << 1.0 << QByteArray("250") << 250.0;
        QTest::newRow("a zoom with no whole number counts as 0")
            << std::numeric_limits<double>::quiet_NaN() << QByteArray() << 0.0;
    }
    void zoomIsTruncatedForTheDefaultAndReadUnsigned() {
        QFETCH(double, viewerZoom);
        QFETCH(QByteArray, stored);
        QFETCH(double, put);
        // An empty stored column means no profile file, so the default comes from the viewer's
        // zoom.
        if (!stored.isEmpty()) {
            WriteProfileFile("[Visio]\nZoom=" + stored + "\n");
        }
        RecordedViewer().SetProperty(Dispid::Zoom, viewerZoom);
        ProgramSession program;
        QCOMPARE(LastPut(Dispid::Zoom), QVariant(put));
        program.Quit();
        // Zoom is among the never-written options, so after Quit the file holds exactly what the
        // row stored, or nothing.
        QCOMPARE(StoredValue(QStringLiteral("Zoom")).toByteArray(), stored.isEmpty() ? QByteArray() : stored);
    }

    // Any non-zero stored value is applied as true. GridVisible and PageVisible are among the
    // eleven, so shutdown rewrites them as "1". PreviewMode and ContextMenuEnabled are never
    // written, so they keep "2".
    void aStoredTwoIsTrueAndOnlyTheSavedOptionsComeBackAsOne() {
        WriteProfileFile("[Visio]\nGridVisible=2\nPageVisible=2\nPreviewMode=2\nContextMenuEnabled=2\n");
        RecordedViewer().SetProperty(Dispid::GridVisible, false);
        RecordedViewer().SetProperty(Dispid::PreviewMode, false);
        {
            ProgramSession program;
            QCOMPARE(LastPut(Dispid::GridVisible), QVariant(true));
            QCOMPARE(LastPut(Dispid::PreviewMode), QVariant(true));
        }
        QCOMPARE(StoredValue(QStringLiteral("GridVisible")).toString(), QStringLiteral("1"));
        QCOMPARE(StoredValue(QStringLiteral("PageVisible")).toString(), QStringLiteral("1"));
        QCOMPARE(StoredValue(QStringLiteral("PreviewMode")).toString(), QStringLiteral("2"));
        QCOMPARE(StoredValue(QStringLiteral("ContextMenuEnabled")).toString(), QStringLiteral("2"));
    }

    void aStoredHiddenToolbarReachesTheViewerBeforeTheWindowIsShown() {
        WriteProfileFile("[Visio]\nToolbarVisible=0\n");
        bool shownAtPut = true;
        // The callback records whether the main window was already visible at the moment
        // ToolbarVisible was put.
        RecordedViewer().SetOnInvoke([&](const ViewerCall& call) {
            if (call.dispid == Dispid::ToolbarVisible && call.flags == DISPATCH_PROPERTYPUT) {
                CWnd* main = AfxGetMainWnd();
                shownAtPut = main && main->GetSafeHwnd() && main->GetSafeHwnd()->isVisible();
            }
        });
        ProgramSession program;
        // Removed once the start has been observed, so the callback, which holds references to
        // this function's locals, is not left installed.
        RecordedViewer().SetOnInvoke({});
        QCOMPARE(LastPut(Dispid::ToolbarVisible), QVariant(false));
        QVERIFY(!shownAtPut);
        QVERIFY(program.Frame()->GetSafeHwnd()->isVisible());
    }

    // A failing PageColor put aborts creation. No frame is made, a quit is posted, no box is
    // shown, and the file keeps only its original line; no BarState section appears either.
    void aFailingCallWhileApplyingFailsTheStartSilentlyAndWritesNothing() {
        WriteProfileFile("[Visio]\nGridVisible=1\n");
        MessageBoxCapture boxes;
        RecordedViewer().FailWithCode(Dispid::PageColor, DISPATCH_PROPERTYPUT, E_FAIL);
        {
            ProgramSession program;
            QVERIFY(!program.Frame());
            QVERIFY(program.App().QuitPosted());
        }
        QCOMPARE(boxes.Texts(), QStringList());
        QCOMPARE(ReadProfileSections(QStringLiteral("Visio")),
                 (QMap<QString, QVariant>{{QStringLiteral("Visio/GridVisible"), QStringLiteral("1")}}));
        QVERIFY(ReadProfileSections(QStringLiteral("BarState")).isEmpty());
    }

    // GridVisible's read fails partway through saving. The box shows E_FAIL's text and the saving
    // stops, so HighQualityRender keeps its stored "0" even though the viewer now reports true.
    void aFailingReadWhileSavingShowsTheBoxAndWritesNothingAfterIt() {
        WriteProfileFile("[Visio]\nHighQualityRender=0\nPageColor=7\nSizeGripVisible=0\n");
        MessageBoxCapture boxes;
        {
            ProgramSession program;
            RecordedViewer().SetProperty(Dispid::HighQualityRender, true);
            RecordedViewer().FailWithCode(Dispid::GridVisible, DISPATCH_PROPERTYGET, E_FAIL);
        }
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("Unspecified error")}));
        // Those before the failure were written, those after it kept their stored values.
        QVERIFY(StoredValue(QStringLiteral("AlertsEnabled")).isValid());
        QVERIFY(!StoredValue(QStringLiteral("GridVisible")).isValid());
        QCOMPARE(StoredValue(QStringLiteral("HighQualityRender")).toString(), QStringLiteral("0"));
        QCOMPARE(StoredValue(QStringLiteral("PageColor")).toString(), QStringLiteral("7"));
        QCOMPARE(StoredValue(QStringLiteral("SizeGripVisible")).toString(), QStringLiteral("0"));
    }
};

DRAWLET_TEST_MAIN(DisplayOptionsTest)
#include "DisplayOptionsTest.moc"
