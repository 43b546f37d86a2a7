// Start-up and shutdown of the program: what InitInstance prepares before the viewer exists, the
// one message of the program's own when OLE cannot start, the quiet end when the viewer cannot be
// created, and what closing the window, ExitInstance, the session manager's commit request and the
// end of the session write.

#include "MessageBoxCapture.h"
#include "ProgramRun.h"
#include "RecordingViewer.h"
#include "ScopedResourceLanguage.h"
#include "TestEnvironment.h"

#include "res/resource.h"

#include "framework/CRecentFileList.h"
#include "framework/OleControlContainer.h"
#include "framework/Resources.h"
#include "framework/SessionEnd.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QtTest>
#include <csignal>

namespace {
using Creation = test::ViewerRecorder::Creation;

// A profile as a user's earlier runs leave it: recent files with a gap, a bar layout with the
// status bar hidden, and display options.
const QByteArray kEarlierProfile = "[BarState-Bar0]\nBarID=59392\nMRUDockID=59419\nMRUWidth=120\nDocking=1\n"
                                   "[BarState-Bar1]\nBarID=59393\nVisible=0\n"
                                   "[BarState-Summary]\nBars=2\nScreenCX=1920\nScreenCY=1080\n"
                                   "[Recent File List]\nFile1=/home/ann/plan.vsdx\nFile3=/home/ann/net.vsd\n"
                                   "[Visio]\nGridVisible=1\n";

const QMap<QString, QVariant> kEarlierRecentFiles{
    {"Recent File List/File1", "/home/ann/plan.vsdx"},
    {"Recent File List/File3", "/home/ann/net.vsd"},
};

// The session manager's request to commit data, as Qt hands it to the application.
void RequestCommitData() {
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager);
    emit qApp->commitDataRequest(*manager);
}

// How the session ends: the session manager's order to quit, or SIGTERM.
enum class SessionEnding { OrderToQuit, Sigterm };

void EndTheSession(SessionEnding ending) {
    if (ending == SessionEnding::OrderToQuit) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    } else {
        std::raise(SIGTERM);
    }
}

bool AnyTopLevelWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    return false;
}
} // namespace

Q_DECLARE_METATYPE(Creation)
Q_DECLARE_METATYPE(SessionEnding)
Q_DECLARE_METATYPE(ResourceLanguage)

class StartupShutdownTest : public QObject {
    Q_OBJECT

    test::ViewerRecorder* m_viewer = nullptr;
    std::unique_ptr<test::MessageBoxCapture> m_boxes;

private slots:
    void init() {
        test::PrepareProgram();
        test::WriteProfileFile(kEarlierProfile);
        m_viewer = &test::RegisterRecordingViewer();
        m_boxes = std::make_unique<test::MessageBoxCapture>();
    }
    void cleanup() {
        m_boxes.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!AnyTopLevelWindowShown());
    }

    // Everything the viewer's host relies on is in place when the viewer is created, and the
    // viewer comes before the bars and before the window is shown.
    void startUpPreparesOleTheProfileAndTheRecentFilesBeforeTheViewerExists() {
        test::ProgramRun run;
        struct Seen {
            bool oleReady = false;
            QString registryKey;
            QString firstRecentFile;
            CMainFrame* mainWindow = nullptr;
            bool barsExist = true;
            bool frameShown = true;
            QWidget* parent = nullptr;
            QWidget* viewWidget = nullptr;
        } seen;
        m_viewer->SetOnCreate([&](QWidget* parent) {
            seen.oleReady = AfxOleInitialized() && AfxControlContainerEnabled();
            seen.registryKey = run.App().m_pszRegistryKey;
            const CRecentFileList* recent = run.App().m_pRecentFileList.get();
            seen.firstRecentFile = recent ? (*recent)[0] : QString();
            seen.mainWindow = run.Frame();
            if (seen.mainWindow) {
                seen.barsExist =
                    seen.mainWindow->GetToolBar().IsWindow() || seen.mainWindow->GetStatusBar().IsWindow();
                seen.frameShown = seen.mainWindow->GetSafeHwnd()->isVisible();
                seen.viewWidget = seen.mainWindow->GetView().GetSafeHwnd();
            }
            seen.parent = parent;
        });
        std::vector<bool> shownDuringCalls;
        m_viewer->SetOnInvoke([&](const test::ViewerCall&) {
            shownDuringCalls.push_back(run.Frame() && run.Frame()->GetSafeHwnd()->isVisible());
        });

        QVERIFY(run.Start());

        QVERIFY(seen.oleReady);
        QCOMPARE(seen.registryKey, QStringLiteral("Orvanta"));
        QCOMPARE(seen.firstRecentFile, QStringLiteral("/home/ann/plan.vsdx"));
        QVERIFY(seen.mainWindow); // the frame is the main window while it is being created
        QVERIFY(!seen.barsExist);
        QVERIFY(!seen.frameShown);
        QVERIFY(seen.parent);
        QCOMPARE(seen.parent, seen.viewWidget);
        // The settings are put to the viewer before the user can see the window.
        QCOMPARE(std::count(shownDuringCalls.begin(), shownDuringCalls.end(), true), 0);

        CMainFrame* frame = run.Frame();
        QVERIFY(frame);
        QCOMPARE(AfxGetMainWnd(), static_cast<CWnd*>(frame));
        QVERIFY(frame->GetSafeHwnd()->isVisible());
        QCOMPARE(m_viewer->CreatedCount(), 1);
        QVERIFY(m_viewer->Widget()->isVisible());
        QVERIFY(m_boxes->Boxes().empty());
        QVERIFY(!run.App().QuitPosted());
    }

    void oleThatCannotStartShowsStringHundredWithTheWarningIconAndStops_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English")
            << ResourceLanguage::English
            << "OLE initialization failed.  Make sure that the OLE libraries are the correct "
               "version.";
        QTest::newRow("German")
            << ResourceLanguage::German
            << "OLE-Initialisierungsfehler.  Stellen Sie sicher, dass die OLE-Bibliotheken in "
               "der richtigen Version vorliegen.";
    }
    void oleThatCannotStartShowsStringHundredWithTheWarningIconAndStops() {
        QFETCH(ResourceLanguage, language);
        QFETCH(QString, text);
        const test::ScopedResourceLanguage chosen(language);
        test::RemoveProfileFile();
        AfxSimulateOleInitFailure(true);
        {
            test::ProgramRun run;
            QVERIFY(!run.Start());
            QCOMPARE(m_boxes->Texts(), QStringList{text});
            const MessageBoxRequest& box = m_boxes->Boxes().front();
            QCOMPARE(box.type, MB_OK | MB_ICONWARNING);
            QCOMPARE(box.caption, QStringLiteral("Drawlet"));
            QCOMPARE(box.owner, nullptr);
            QCOMPARE(AfxGetMainWnd(), nullptr);
            QCOMPARE(m_viewer->CreatedCount(), 0);
            run.Exit();
        }
        // Nothing existed to be written.
        QVERIFY(test::ReadProfileFile().isEmpty());
    }

    void viewerThatCannotBeCreatedEndsTheProgramQuietlyWithExitCodeZero_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<Creation>("creation");
        QTest::addColumn<DISPID>("failingOption"); // 0: none
        QTest::addColumn<WORD>("failingKind");
        QTest::newRow("the viewer is not installed") << false << Creation::Succeeds << 0 << WORD(0);
        QTest::newRow("the viewer's factory gives nothing") << true << Creation::ReturnsNull << 0 << WORD(0);
        QTest::newRow("the viewer raises an OLE error")
            << true << Creation::ThrowsOleException << 0 << WORD(0);
        QTest::newRow("the viewer raises another error")
            << true << Creation::ThrowsStdException << 0 << WORD(0);
        // The viewer exists, but applying the stored options to it fails.
        QTest::newRow("the first option cannot be read")
            << true << Creation::Succeeds << test::Dispid::ToolbarVisible << DISPATCH_PROPERTYGET;
        QTest::newRow("the last option cannot be put")
            << true << Creation::Succeeds << test::Dispid::Zoom << DISPATCH_PROPERTYPUT;
    }
    void viewerThatCannotBeCreatedEndsTheProgramQuietlyWithExitCodeZero() {
        QFETCH(bool, installed);
        QFETCH(Creation, creation);
        QFETCH(DISPID, failingOption);
        QFETCH(WORD, failingKind);
        if (!installed) {
            test::UnregisterViewerClass();
        }
        m_viewer->SetCreation(creation);
        if (failingOption != 0) {
            m_viewer->FailWithDescription(failingOption, failingKind, QStringLiteral("Not now."));
        }
        const QMap<QString, QVariant> before = test::ReadProfileFile();
        const QMap<QString, QVariant> beforeLayout = test::ReadProfileSections("BarState");
        QVERIFY(!beforeLayout.isEmpty());
        {
            test::ProgramRun run;
            QVERIFY(run.Start()); // the message loop still starts, and ends at once
            QCOMPARE(AfxGetMainWnd(), nullptr);
            QVERIFY(!AnyTopLevelWindowShown());
            QVERIFY(m_boxes->Boxes().empty());
            QVERIFY(run.App().QuitPosted());
            QCOMPARE(run.App().Run(), 0); // returns at once with ExitInstance's result
            QVERIFY(run.App().HasExited());
            QVERIFY(!AfxOleInitialized());
            QCOMPARE(m_viewer->IsAlive(), false);
        }
        // The recent files are written back as they were read, the layout is not replaced.
        QCOMPARE(test::ReadProfileSections("Recent File List"), kEarlierRecentFiles);
        QCOMPARE(test::ReadProfileSections("BarState"), beforeLayout);
        // Nothing else is written either, in particular no display option not read from a viewer.
        QCOMPARE(test::ReadProfileFile(), before);
    }

    void closingTheWindowPostsTheQuitAndExitWritesLayoutAndRecentFiles() {
        test::RemoveProfileFile();
        test::WriteProfileFile("[Recent File List]\nFile2=/home/ann/net.vsd\n");
        test::ProgramRun run;
        QVERIFY(run.Start());
        QPointer<QWidget> window = run.Frame()->GetSafeHwnd();
        run.Close();
        QCOMPARE(AfxGetMainWnd(), nullptr);
        QVERIFY(run.App().QuitPosted());
        QCOMPARE(m_viewer->DestroyedCount(), 1);
        QVERIFY(window.isNull());
        QCOMPARE(run.App().Run(), 0);
        QVERIFY(!AfxOleInitialized());
        const QMap<QString, QVariant> profile = test::ReadProfileFile();
        QCOMPARE(test::ReadProfileSections("Recent File List"),
                 (QMap<QString, QVariant>{{"Recent File List/File2", "/home/ann/net.vsd"}}));
        QVERIFY(profile.contains("BarState-Summary/Bars"));
        QVERIFY(profile.contains("BarState-Summary/ScreenCX"));
        QVERIFY(profile.contains("BarState-Summary/ScreenCY"));
        QVERIFY(profile.contains("BarState-Bar0/BarID"));
        QVERIFY(m_boxes->Boxes().empty());
    }

    // The frame saves its layout before the view saves the display options, while the viewer still
    // answers; only then does the viewer go.
    void closingSavesTheLayoutFirstThenTheOptionsWhileTheViewerStillAnswers() {
        test::RemoveProfileFile();
        test::ProgramRun run;
        QVERIFY(run.Start());
        m_viewer->ClearJournal();
        bool closing = false;
        std::vector<bool> layoutSavedAtCall;
        m_viewer->SetOnInvoke([&](const test::ViewerCall&) {
            if (closing) {
                layoutSavedAtCall.push_back(run.App().GetProfileInt("BarState-Summary", "Bars", 0) != 0);
            }
        });
        closing = true;
        run.Close();
        QVERIFY(!layoutSavedAtCall.empty()); // the view read the options it saves
        QCOMPARE(std::count(layoutSavedAtCall.begin(), layoutSavedAtCall.end(), false), 0);
        QCOMPARE(m_viewer->Journal().last(), QStringLiteral("destroy"));
        QCOMPARE(m_viewer->Journal().count("destroy"), 1);
    }

    // The user's File > Exit destroys the frame from inside the menu's own signal.
    void exitFromTheMenuClosesTheWindowAndEndsTheLoop() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        QMenuBar* bar = run.Frame()->GetMenuBar();
        QVERIFY(bar);
        QMenu* owner = nullptr;
        QAction* exit = nullptr;
        for (QMenu* menu : bar->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->property("afxCommand").toUInt() == ID_APP_EXIT) {
                    owner = menu;
                    exit = action;
                }
            }
        }
        QVERIFY(exit);
        emit owner->triggered(exit);
        QCOMPARE(AfxGetMainWnd(), nullptr);
        QVERIFY(run.App().QuitPosted());
        QCOMPARE(run.App().Run(), 0);
        QVERIFY(test::ReadProfileFile().contains("BarState-Summary/Bars"));
    }

    // A command may wait in an event loop of its own (a load, a dialog); a close asked for meanwhile
    // takes effect once the command has returned, not beneath it.
    void closeAskedForWhileACommandRunsTakesEffectWhenItReturns_data() {
        QTest::addColumn<bool>("fromExitCommand");
        QTest::newRow("the close box") << false;
        QTest::newRow("File > Exit") << true;
    }
    void closeAskedForWhileACommandRunsTakesEffectWhenItReturns() {
        QFETCH(bool, fromExitCommand);
        test::RemoveProfileFile();
        test::ProgramRun run;
        QVERIFY(run.Start());
        CMainFrame* frame = run.Frame();
        std::vector<bool> frameThereAfterClose;
        m_viewer->SetOnInvoke([&](const test::ViewerCall& call) {
            if (call.dispid != test::Dispid::LoadDocument) {
                return;
            }
            if (fromExitCommand) {
                frame->OnCommand(ID_APP_EXIT);
            } else {
                frame->GetSafeHwnd()->close();
            }
            frameThereAfterClose.push_back(AfxGetMainWnd() == frame);
        });
        frame->OnCommand(ID_TEMPLATE_FIRST); // loads the template's address
        QCOMPARE(frameThereAfterClose, std::vector<bool>{true});
        QCOMPARE(AfxGetMainWnd(), nullptr);
        QVERIFY(run.App().QuitPosted());
        QCOMPARE(m_viewer->DestroyedCount(), 1);
        QCOMPARE(run.App().Run(), 0);
        QVERIFY(test::ReadProfileFile().contains("BarState-Summary/Bars"));
    }

    // A failure while the options are saved at destruction is shown once; the window still goes.
    void failingSaveAtDestructionShowsOneBoxAndTheProgramStillEnds() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        m_viewer->FailWithCode(test::Dispid::GridVisible, DISPATCH_PROPERTYGET, E_FAIL);
        run.Close();
        QCOMPARE(m_boxes->Texts(), QStringList{"Unspecified error"});
        QCOMPARE(m_boxes->Boxes().front().type, MB_OK | MB_ICONSTOP);
        QCOMPARE(AfxGetMainWnd(), nullptr);
        QCOMPARE(m_viewer->DestroyedCount(), 1);
        QCOMPARE(run.App().Run(), 0);
        QVERIFY(test::ReadProfileFile().contains("BarState-Summary/Bars"));
    }

    // The viewer may raise its event while the view reads it for saving; the handler runs nested.
    void eventRaisedWhileTheViewSavesIsHandledAndTheProgramEnds() {
        test::ProgramRun run;
        QVERIFY(run.Start());
        m_viewer->SetProperty(test::Dispid::ToolbarButtons, QStringLiteral("ZoomIn,ZoomOut"));
        m_viewer->FireEventDuring(test::Dispid::GridVisible, DISPATCH_PROPERTYGET,
                                  test::Dispid::ToolbarButtonsChangedEvent);
        run.Close();
        QCOMPARE(m_viewer->EventResults(), std::vector<HRESULT>{S_OK});
        QVERIFY(m_boxes->Boxes().empty());
        QCOMPARE(run.App().Run(), 0);
        QCOMPARE(test::ReadProfileFile().value("Visio/ToolbarButtons").toString(),
                 QStringLiteral("ZoomIn,ZoomOut"));
    }

    // A log-off the user then cancels: the commit request writes the recent files and the program
    // agrees, but it goes on running, fully, and writes everything as usual when it is closed.
    void commitRequestWritesTheRecentFilesAndTheProgramGoesOn() {
        test::WriteProfileFile("[Recent File List]\nFile1=/home/ann/plan.vsdx\nFile3=/home/ann/net.vsd\n");
        test::ProgramRun run;
        QVERIFY(run.Start());
        std::vector<int> processEnds;
        SessionEnd session(run.App(), [&](int exitCode) { processEnds.push_back(exitCode); });
        run.App().AddToRecentFileList(QStringLiteral("/home/ann/new.vsdx"));

        RequestCommitData();
        QCOMPARE(test::ReadProfileSections("Recent File List"),
                 (QMap<QString, QVariant>{{"Recent File List/File1", "/home/ann/new.vsdx"},
                                          {"Recent File List/File2", "/home/ann/plan.vsdx"},
                                          {"Recent File List/File4", "/home/ann/net.vsd"}}));
        QVERIFY(test::ReadProfileSections("BarState").isEmpty());
        QVERIFY(test::ReadProfileSections("Visio").isEmpty());
        QVERIFY(processEnds.empty());
        QVERIFY(!run.App().HasExited());
        QVERIFY(AfxOleInitialized());
        QVERIFY(run.Frame() && run.Frame()->IsWindow());
        QCOMPARE(m_viewer->DestroyedCount(), 0);

        // The user cancelled: the program still works, and a second commit request is answered too.
        run.Frame()->OnCommand(ID_VIEW_STATUS_BAR);
        QVERIFY(!run.Frame()->GetStatusBar().IsVisible());
        m_viewer->SetLoadResult(QStringLiteral("/home/ann/later.vsdx"), true);
        QVERIFY(run.Frame()->GetView().OpenDocument(QStringLiteral("/home/ann/later.vsdx")));
        QCOMPARE(m_viewer->CallsTo(test::Dispid::LoadDocument).size(), size_t(1));
        RequestCommitData();
        run.App().AddToRecentFileList(QStringLiteral("/home/ann/later.vsdx"));
        run.Close();
        QCOMPARE(run.App().Run(), 0);
        QVERIFY(processEnds.empty());
        QCOMPARE(test::ReadProfileSections("Recent File List"),
                 (QMap<QString, QVariant>{{"Recent File List/File1", "/home/ann/later.vsdx"},
                                          {"Recent File List/File2", "/home/ann/new.vsdx"},
                                          {"Recent File List/File3", "/home/ann/plan.vsdx"},
                                          {"Recent File List/File5", "/home/ann/net.vsd"}}));
        QVERIFY(test::ReadProfileFile().contains("BarState-Summary/Bars"));
        QVERIFY(!test::ReadProfileSections("Visio").isEmpty());
    }

    // The session really ends: after a commit request or without one, the recent files are written,
    // no window is destroyed and nothing a window saves at its destruction is written, and then the
    // process ends with exit code 0.
    void endOfTheSessionEndsTheProcessWithoutDestroyingAWindow_data() {
        QTest::addColumn<SessionEnding>("ending");
        QTest::addColumn<bool>("committedFirst");
        QTest::newRow("the session manager's order to quit, after the commit request")
            << SessionEnding::OrderToQuit << true;
        QTest::newRow("the session manager's order to quit") << SessionEnding::OrderToQuit << false;
        QTest::newRow("SIGTERM, after the commit request") << SessionEnding::Sigterm << true;
        QTest::newRow("SIGTERM") << SessionEnding::Sigterm << false;
    }
    void endOfTheSessionEndsTheProcessWithoutDestroyingAWindow() {
        QFETCH(SessionEnding, ending);
        QFETCH(bool, committedFirst);
        test::WriteProfileFile("[Recent File List]\nFile1=/home/ann/plan.vsdx\nFile3=/home/ann/net.vsd\n");
        test::ProgramRun run;
        QVERIFY(run.Start());
        std::vector<int> processEnds;
        SessionEnd session(run.App(), [&](int exitCode) { processEnds.push_back(exitCode); });
        if (committedFirst) {
            RequestCommitData();
        }
        run.App().AddToRecentFileList(QStringLiteral("/home/ann/new.vsdx"));

        EndTheSession(ending);
        QTRY_COMPARE(processEnds, std::vector<int>{0});
        QVERIFY(run.App().HasExited());
        QVERIFY(!AfxOleInitialized());
        QVERIFY(run.Frame() && run.Frame()->IsWindow());
        QVERIFY(run.Frame()->GetSafeHwnd()->isVisible());
        QCOMPARE(m_viewer->DestroyedCount(), 0);
        QCOMPARE(test::ReadProfileSections("Recent File List"),
                 (QMap<QString, QVariant>{{"Recent File List/File1", "/home/ann/new.vsdx"},
                                          {"Recent File List/File2", "/home/ann/plan.vsdx"},
                                          {"Recent File List/File4", "/home/ann/net.vsd"}}));
        QVERIFY(test::ReadProfileSections("BarState").isEmpty());
        QVERIFY(test::ReadProfileSections("Visio").isEmpty());
    }

    // A log-off or SIGTERM: ExitInstance runs while the window still exists, so only the recent
    // files are written, not what the window saves at its destruction.
    void endOfTheSessionWritesTheRecentFilesButNotTheWindowsState() {
        test::WriteProfileFile("[Recent File List]\nFile1=/home/ann/plan.vsdx\nFile3=/home/ann/net.vsd\n");
        test::ProgramRun run;
        QVERIFY(run.Start());
        QCOMPARE(run.App().EndSession(), 0);
        QVERIFY(run.Frame() && run.Frame()->IsWindow());
        QVERIFY(!AfxOleInitialized());
        QCOMPARE(test::ReadProfileSections("Recent File List"), kEarlierRecentFiles);
        QVERIFY(test::ReadProfileSections("BarState").isEmpty());
        QCOMPARE(m_viewer->DestroyedCount(), 0);
    }
};

DRAWLET_TEST_MAIN(StartupShutdownTest)
#include "StartupShutdownTest.moc"
