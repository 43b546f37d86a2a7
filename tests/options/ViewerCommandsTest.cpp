// The commands that act on the viewer, and their update handlers, with a recording stand-in of the
// viewer: which call each command makes, when its menu item is enabled or checked, and what a
// failure does.

#include "MessageBoxCapture.h"
#include "ProgramSession.h"
#include "RecordingViewer.h"
#include "TestEnvironment.h"

#include "res/DrawletResources.h"
#include "res/resource.h"

#include "framework/RecentDocuments.h"
#include "framework/Resources.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTest>

using namespace test;

namespace {
// Returns the menu action whose "afxCommand" property equals the command id. A null menu is
// searched as if it had no actions. When nothing matches the result is nullptr, so callers that
// dereference it rely on the item being in that menu.
QAction* Item(QMenu* menu, UINT command) {
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->property("afxCommand").toUInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// Counts the recorded viewer calls with this dispid and dispatch kind. The recorder is not cleared
// after start-up in this file, so counts include calls made while the session started.
size_t CallCount(DISPID dispid, WORD flags) {
    return RecordedViewer().CallsTo(dispid, flags).size();
}
} // namespace

class ViewerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole test class, so every test shares the resources, language and
    // policies it sets.
    void initTestCase() { PrepareProgram(); }
    // Each test starts without a profile file and with the recording viewer registered again, so
    // the profile one test writes is not read by the next.
    void init() {
        RemoveProfileFile();
        RegisterRecordingViewer();
    }

    // Each row gives a command id, the dispid it must invoke and the exact argument list.
    // Properties sends two empty variants, Help sends 1, and the others send nothing.
    void eachCommandMakesItsOneCall_data() {
        QTest::addColumn<uint>("command");
        QTest::addColumn<int>("dispid");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("Close") << uint(ID_FILE_CLOSE) << int(Dispid::CloseDocument) << QVariantList();
        QTest::newRow("Properties") << uint(ID_VIEW_VIEWER_PROPERTIES) << int(Dispid::ShowViewerProperties)
                                    << QVariantList({QVariant(), QVariant()});
        QTest::newRow("Help") << uint(ID_HELP_VIEWER_HELP) << int(Dispid::ShowViewerHelp)
                              << QVariantList({1});
        QTest::newRow("About the viewer")
            << uint(ID_HELP_VIEWER_ABOUT) << int(Dispid::ShowViewerAbout) << QVariantList();
    }
    void eachCommandMakesItsOneCall() {
        QFETCH(uint, command);
        QFETCH(int, dispid);
        QFETCH(QVariantList, args);
        // Both permissions are granted before the session starts, so the checks that guard Close
        // and Properties let them through.
        RecordedViewer().SetProperty(Dispid::CloseAllowed, true);
        RecordedViewer().SetProperty(Dispid::PropertyDialogEnabled, true);
        ProgramSession program;
        program.Command(command);
        // Exactly one method call with this dispid must be recorded. It must match dispid, kind
        // and arguments in full, so a repeated call or an extra argument fails.
        const auto calls = RecordedViewer().CallsTo(dispid, DISPATCH_METHOD);
        QCOMPARE(calls.size(), 1u);
        QVERIFY(calls[0] == (ViewerCall{dispid, DISPATCH_METHOD, args}));
    }

    void closeAndPropertiesRunOnlyWhileTheViewerAllowsThem() {
        RecordedViewer().SetProperty(Dispid::CloseAllowed, false);
        // Close is forbidden through the viewer property, but Properties through the profile key.
        // Start-up hands that key to the viewer, which the next comparison checks.
        WriteProfileFile("[Visio]\nPropertyDialogEnabled=0\n");
        ProgramSession program;
        QCOMPARE(RecordedViewer().Property(Dispid::PropertyDialogEnabled), QVariant(false));
        QMenu* file = program.Menu(QStringLiteral("File"));
        QMenu* view = program.Menu(QStringLiteral("View"));
        program.OpenMenu(file);
        program.OpenMenu(view);
        // Opening the menus runs their update handlers, which disable both items. Sending the
        // commands anyway must not reach the viewer, so the same check also guards the command
        // path.
        QVERIFY(!Item(file, ID_FILE_CLOSE)->isEnabled());
        QVERIFY(!Item(view, ID_VIEW_VIEWER_PROPERTIES)->isEnabled());
        program.Command(ID_FILE_CLOSE);
        program.Command(ID_VIEW_VIEWER_PROPERTIES);
        QCOMPARE(CallCount(Dispid::CloseDocument, DISPATCH_METHOD), 0u);
        QCOMPARE(CallCount(Dispid::ShowViewerProperties, DISPATCH_METHOD), 0u);

        // Read again every time, never remembered.
        RecordedViewer().SetProperty(Dispid::CloseAllowed, true);
        RecordedViewer().SetProperty(Dispid::PropertyDialogEnabled, true);
        // The menus are opened again after the viewer changed both properties. A cached answer
        // would leave the items disabled.
        program.OpenMenu(file);
        program.OpenMenu(view);
        QVERIFY(Item(file, ID_FILE_CLOSE)->isEnabled());
        QVERIFY(Item(view, ID_VIEW_VIEWER_PROPERTIES)->isEnabled());
        program.Command(ID_FILE_CLOSE);
        QCOMPARE(CallCount(Dispid::CloseDocument, DISPATCH_METHOD), 1u);
    }

    // Each toggle puts the opposite of the viewer's current visibility and stores it as "0" or
    // "1": from true, the first toggle gives false and "0", the second true and "1". sync()
    // flushes the settings object so the file read back holds the write.
    void togglingTheToolbarTwiceRestoresItAndStoresEachState() {
        RecordedViewer().SetProperty(Dispid::ToolbarVisible, true);
        ProgramSession program;
        QSettings* profile = program.App().GetProfile();
        program.Command(ID_VIEW_VIEWER_TOOLBAR);
        QCOMPARE(RecordedViewer().Property(Dispid::ToolbarVisible), QVariant(false));
        profile->sync();
        QCOMPARE(ReadProfileSections(QStringLiteral("Visio"))
                     .value(QStringLiteral("Visio/ToolbarVisible"))
                     .toString(),
                 QStringLiteral("0"));
        program.Command(ID_VIEW_VIEWER_TOOLBAR);
        QCOMPARE(RecordedViewer().Property(Dispid::ToolbarVisible), QVariant(true));
        profile->sync();
        QCOMPARE(ReadProfileSections(QStringLiteral("Visio"))
                     .value(QStringLiteral("Visio/ToolbarVisible"))
                     .toString(),
                 QStringLiteral("1"));
    }

    void theToolbarCheckMarkFollowsTheViewer() {
        ProgramSession program;
        QMenu* view = program.Menu(QStringLiteral("View"));
        // The values true, false, true make a check mark stuck at either value fail. Only the
        // recorder's property changes, never through a command.
        for (bool visible : {true, false, true}) {
            RecordedViewer().SetProperty(Dispid::ToolbarVisible, visible); // the viewer changed it itself
            program.OpenMenu(view);
            QCOMPARE(Item(view, ID_VIEW_VIEWER_TOOLBAR)->isChecked(), visible);
        }
    }

    // The profile file was removed in init, so a missing key proves the profile write comes after
    // the put. The box shows the viewer's description word for word.
    void aFailingPutEndsTheToggleBeforeTheProfileIsWritten() {
        ProgramSession program;
        MessageBoxCapture boxes;
        RecordedViewer().FailWithDescription(Dispid::ToolbarVisible, DISPATCH_PROPERTYPUT,
                                             QStringLiteral("The toolbar is locked."));
        program.Command(ID_VIEW_VIEWER_TOOLBAR);
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("The toolbar is locked.")}));
        program.App().GetProfile()->sync();
        QVERIFY(
            !ReadProfileSections(QStringLiteral("Visio")).contains(QStringLiteral("Visio/ToolbarVisible")));
    }

    void aFailingUpdateHandlerStopsTheMenusLaterItemsAndShowsTheBox() {
        RecordedViewer().SetProperty(Dispid::PropertyDialogEnabled, false);
        ProgramSession program;
        QMenu* view = program.Menu(QStringLiteral("View"));
        QAction* properties = Item(view, ID_VIEW_VIEWER_PROPERTIES);
        // Enabled by hand although the viewer reports the dialog as disabled, so the item would
        // turn disabled only if its update handler ran.
        properties->setEnabled(true);
        MessageBoxCapture boxes;
        RecordedViewer().FailWithCode(Dispid::ToolbarVisible, DISPATCH_PROPERTYGET, 0x80041234);
        program.OpenMenu(view);
        // Cleared right after the menu opens, so later viewer calls in the test and at teardown
        // succeed.
        RecordedViewer().ClearFailures();
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("Internal application error.")}));
        // Masking the type with 0xF0 keeps only the icon bits, which must be the stop icon.
        QCOMPARE(boxes.Boxes().front().type & 0xF0, MB_ICONSTOP);
        // Properties comes after the toolbar item and was not updated.
        QVERIFY(properties->isEnabled());
        QCOMPARE(CallCount(Dispid::PropertyDialogEnabled, DISPATCH_PROPERTYGET), 1u); // at start-up only
    }

    // The update check runs before the command itself. When its property read fails, the box reads
    // "Command failed." instead of the internal-error text, and CloseDocument is never invoked.
    void aFailingUpdateCheckBeforeACommandShowsCommandFailed() {
        ProgramSession program;
        MessageBoxCapture boxes;
        RecordedViewer().FailWithCode(Dispid::CloseAllowed, DISPATCH_PROPERTYGET, 0x80041234);
        program.Command(ID_FILE_CLOSE);
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("Command failed.")}));
        QCOMPARE(CallCount(Dispid::CloseDocument, DISPATCH_METHOD), 0u);
    }
};

DRAWLET_TEST_MAIN(ViewerCommandsTest)
#include "ViewerCommandsTest.moc"
