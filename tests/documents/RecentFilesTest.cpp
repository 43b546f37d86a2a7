// File > Open and the recent-file list, with the recording stand-in of the viewer answering each
// path: what joins the list, in which order, what a reopen does, and what survives a restart.

#include "MessageBoxCapture.h"
#include "ProgramSession.h"
#include "RecordingViewer.h"
#include "ScopedRecentDocumentsPolicy.h"
#include "TestEnvironment.h"

#include "res/DrawletResources.h"
#include "res/resource.h"

#include "framework/CRecentFileList.h"
#include "framework/HandlerBoundary.h"
#include "framework/RecentDocuments.h"
#include "framework/Resources.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <optional>

using namespace test;

namespace {
// Chooses `path` in the file dialog the next command opens, or cancels it.
void ChooseInFileDialog(const std::optional<QString>& path) {
    // The answer runs inside the next Command, once the file dialog is open; a QVERIFY failing in
    // this lambda only returns from the lambda, so the failure is recorded and the rest of the
    // answer is skipped.
    AnswerNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (path) {
            // Typed into the name field and confirmed, as a user would.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(*path);
            // Return on the name field accepts the dialog, so the open command receives the typed
            // text as its path.
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            // reject() closes the dialog the way Cancel does, so the command gets no path at all.
            dialog->reject();
        }
    });
}

// Reads the application's recent-file list slot by slot. A null list, as when recent files are
// switched off, gives an empty result rather than failing.
QStringList Entries(CDrawletApp& app) {
    QStringList entries;
    if (app.m_pRecentFileList) {
        for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i) {
            entries << (*app.m_pRecentFileList)[i];
        }
    }
    // Only trailing empty slots are dropped. A sixteen-slot list holding two paths therefore
    // compares as two entries, while an empty slot between entries stays as an empty string, which
    // the restart test relies on.
    while (!entries.isEmpty() && entries.constLast().isEmpty()) {
        entries.removeLast();
    }
    return entries;
}
} // namespace

// Each test slot starts its own ProgramSession. init first removes the profile and registers a
// fresh recording viewer, so no list or recorded call carries over from one slot to the next.
class RecentFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QString File(const QString& name) const { return m_files.filePath(name); }

private slots:
    // The four files are created empty, once for the whole class. Only a, b and c are later given
    // a successful load result; broken.vsdx gets none, which the failed-load test depends on.
    void initTestCase() {
        PrepareProgram();
        for (const char* name : {"a.vsdx", "b.vsd", "c.vst", "broken.vsdx"}) {
            QFile file(File(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    void init() {
        RemoveProfileFile();
        ViewerRecorder& viewer = RegisterRecordingViewer();
        for (const char* name : {"a.vsdx", "b.vsd", "c.vst"}) {
            viewer.SetLoadResult(File(QString::fromLatin1(name)), true);
        }
    }

    // Opening a, b, then a again moves a to the front rather than listing it twice, giving [a, b].
    // The viewer still sees three loads, so a path already in the list is loaded again, not
    // skipped.
    void opensJoinTheListMostRecentFirstWithoutDuplicates() {
        ProgramSession program;
        for (const char* name : {"a.vsdx", "b.vsd", "a.vsdx"}) {
            ChooseInFileDialog(File(QString::fromLatin1(name)));
            program.Command(ID_FILE_OPEN);
        }
        QCOMPARE(Entries(program.App()), QStringList({File("a.vsdx"), File("b.vsd")}));
        QCOMPARE(RecordedViewer().CallsTo(Dispid::LoadDocument).size(), 3u);
    }

    void seventeenOpensKeepTheSixteenMostRecent() {
        ProgramSession program;
        QStringList expected;
        for (int i = 1; i <= 17; ++i) {
            const QString path = File(QStringLiteral("drawing%1.vsdx").arg(i));
            RecordedViewer().SetLoadResult(path, true);
            ChooseInFileDialog(path);
            program.Command(ID_FILE_OPEN);
            expected.prepend(path);
        }
        expected.removeLast();
        QCOMPARE(Entries(program.App()), expected);
    }

    // Three outcomes are tried in order: broken.vsdx loads without success, the dialog is
    // cancelled, and a.vsdx raises "Locked file". None of them joins the list, and only the
    // raising load shows a box. The two recorded loads are broken.vsdx and a.vsdx.
    void aFailedOrRaisingLoadAndACancelAddNothing() {
        ProgramSession program;
        MessageBoxCapture boxes;
        ChooseInFileDialog(File("broken.vsdx"));
        program.Command(ID_FILE_OPEN);
        ChooseInFileDialog(std::nullopt);
        program.Command(ID_FILE_OPEN);
        RecordedViewer().FailWithDescription(Dispid::LoadDocument, DISPATCH_METHOD,
                                             QStringLiteral("Locked file"));
        ChooseInFileDialog(File("a.vsdx"));
        program.Command(ID_FILE_OPEN);

        QCOMPARE(Entries(program.App()), QStringList());
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("Locked file")}));
        // The cancelled dialog reached the viewer not at all.
        QCOMPARE(RecordedViewer().CallsTo(Dispid::LoadDocument).size(), 2u);
    }

    void aNameThatDoesNotExistIsPassedToTheViewerAsTyped() {
        ProgramSession program;
        const QString missing = File("never-made.vsdx");
        ChooseInFileDialog(missing);
        program.Command(ID_FILE_OPEN);
        const auto loads = RecordedViewer().CallsTo(Dispid::LoadDocument);
        QCOMPARE(loads.size(), 1u);
        QCOMPARE(loads[0].args, QVariantList({missing}));
        QCOMPARE(Entries(program.App()), QStringList());
    }

    // Opening c, b, then a gives [a, b, c]. ID_FILE_MRU_FILE1 + 1 is the second slot, b. A
    // successful reopen leaves b in place instead of moving it to the front. Once b's load result
    // turns false, the same reopen fails and b is dropped, leaving [a, c].
    void reopeningAnEntryKeepsTheOrderAndAFailedReopenRemovesIt() {
        ProgramSession program;
        for (const char* name : {"c.vst", "b.vsd", "a.vsdx"}) {
            ChooseInFileDialog(File(QString::fromLatin1(name)));
            program.Command(ID_FILE_OPEN);
        }
        program.Command(ID_FILE_MRU_FILE1 + 1); // b.vsd loads again
        QCOMPARE(Entries(program.App()), QStringList({File("a.vsdx"), File("b.vsd"), File("c.vst")}));
        QCOMPARE(RecordedViewer().CallsTo(Dispid::LoadDocument).back().args, QVariantList({File("b.vsd")}));

        RecordedViewer().SetLoadResult(File("b.vsd"), false); // b.vsd is gone now
        program.Command(ID_FILE_MRU_FILE1 + 1);
        QCOMPARE(Entries(program.App()), QStringList({File("a.vsdx"), File("c.vst")}));
    }

    // The box capture starts after the first open, so it holds only boxes from the reopen. Unlike
    // a load that returns false, a load that raises E_ACCESSDENIED keeps its entry, and the box
    // shows the system text for that code.
    void aReopenThatRaisesKeepsTheEntryAndShowsTheError() {
        ProgramSession program;
        ChooseInFileDialog(File("a.vsdx"));
        program.Command(ID_FILE_OPEN);
        MessageBoxCapture boxes;
        RecordedViewer().FailWithCode(Dispid::LoadDocument, DISPATCH_METHOD, E_ACCESSDENIED);
        program.Command(ID_FILE_MRU_FILE1);
        QCOMPARE(Entries(program.App()), QStringList({File("a.vsdx")}));
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("Access is denied.")}));
    }

    // The URL dialog's field is found by its object name, dlgItem1002. Both the URL load and the
    // first template load reach the viewer, giving two calls, but neither adds to the list.
    void urlAndTemplateLoadsNeverJoinTheList() {
        ProgramSession program;
        RecordedViewer().SetLoadResult(QStringLiteral("https://example.com/x.vsdx"), true);
        AnswerNextModal([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("dlgItem1002"));
            QVERIFY(edit);
            edit->setText(QStringLiteral("https://example.com/x.vsdx"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        program.Command(ID_FILE_OPEN_URL);
        program.Command(ID_TEMPLATE_FIRST);
        QCOMPARE(RecordedViewer().CallsTo(Dispid::LoadDocument).size(), 2u);
        QCOMPARE(Entries(program.App()), QStringList());
    }

    // Before any open, the File menu holds a visible but disabled placeholder. It carries the
    // first recent-file command and has no afxRecentFileIndex property. After two opens, opening
    // the menu again hides the placeholder and adds one item per entry, each tagged with that
    // property.
    void theFileMenuShowsTheEntriesInPlaceOfThePlaceholder() {
        ProgramSession program;
        QMenu* file = program.Menu(QStringLiteral("File"));
        QVERIFY(file);
        program.OpenMenu(file);
        // The lambda runs at once and returns the first matching action, or null so that the
        // QVERIFY below can fail cleanly.
        const auto placeholder = [file] {
            for (QAction* action : file->actions()) {
                if (action->property("afxCommand").toUInt() == ID_FILE_MRU_FILE1 &&
                    !action->property("afxRecentFileIndex").isValid()) {
                    return action;
                }
            }
            return static_cast<QAction*>(nullptr);
        }();
        QVERIFY(placeholder);
        QVERIFY(placeholder->isVisible());
        QVERIFY(!placeholder->isEnabled());

        // "a&b.vsdx" is opened last, so it becomes item 1. Its "&" must appear doubled in the item
        // text so the menu shows it literally instead of as a mnemonic. Each item begins with "&N
        // ", which makes its number the access key.
        for (const char* name : {"b.vsd", "a&b.vsdx"}) {
            const QString path = File(QString::fromLatin1(name));
            RecordedViewer().SetLoadResult(path, true);
            ChooseInFileDialog(path);
            program.Command(ID_FILE_OPEN);
        }
        program.OpenMenu(file);
        QStringList items;
        for (QAction* action : file->actions()) {
            if (action->property("afxRecentFileIndex").isValid()) {
                items << action->text();
            }
        }
        QVERIFY(!placeholder->isVisible());
        QCOMPARE(items.size(), 2);
        QVERIFY2(items[0].startsWith(QStringLiteral("&1 ")) && items[0].endsWith(QStringLiteral("a&&b.vsdx")),
                 qPrintable(items[0]));
        QVERIFY2(items[1].startsWith(QStringLiteral("&2 ")) && items[1].endsWith(QStringLiteral("b.vsd")),
                 qPrintable(items[1]));
    }

    // "%20" is how the INI profile escapes the spaces in the section name. File2 is absent, so
    // slot 2 loads as an empty gap. File17 lies beyond the sixteen slots and is ignored. Opening
    // a.vsdx pushes every slot down by one: a at 1, one at 2, the gap at 3, three at 4. The
    // session's scope ends before the profile is read, so the list has been written back by then.
    void theListSurvivesARestartWithItsGaps() {
        WriteProfileFile("[Recent%20File%20List]\nFile1=/drawings/one.vsdx\nFile3=/drawings/three.vsdx\n"
                         "File17=/drawings/ignored.vsdx\n");
        {
            ProgramSession program;
            QCOMPARE(Entries(program.App()), QStringList({QStringLiteral("/drawings/one.vsdx"), QString(),
                                                          QStringLiteral("/drawings/three.vsdx")}));
            ChooseInFileDialog(File("a.vsdx"));
            program.Command(ID_FILE_OPEN);
        }
        // Written back under each entry's own position, the section emptied first.
        const QMap<QString, QVariant> stored = ReadProfileSections(QStringLiteral("Recent File List"));
        QCOMPARE(stored.value(QStringLiteral("Recent File List/File1")).toString(), File("a.vsdx"));
        QCOMPARE(stored.value(QStringLiteral("Recent File List/File2")).toString(),
                 QStringLiteral("/drawings/one.vsdx"));
        QVERIFY(!stored.contains(QStringLiteral("Recent File List/File3")));
        QCOMPARE(stored.value(QStringLiteral("Recent File List/File4")).toString(),
                 QStringLiteral("/drawings/three.vsdx"));
        QVERIFY(!stored.contains(QStringLiteral("Recent File List/File17")));
    }

    // The policy object outlives the session, so the application is built with recent files
    // switched off and has no list. The open still loads once, while the first recent-file command
    // loads nothing. After exit, File1 in the profile is unchanged, which shows the list was not
    // written back either.
    void withRecentFilesSwitchedOffTheListIsNeitherReadNorWritten() {
        const QByteArray before = "[Recent%20File%20List]\nFile1=/drawings/one.vsdx\n";
        WriteProfileFile(before);
        {
            const ScopedRecentDocumentsPolicy forbidden(false);
            ProgramSession program;
            QVERIFY(!program.App().m_pRecentFileList);
            ChooseInFileDialog(File("a.vsdx"));
            program.Command(ID_FILE_OPEN);
            program.Command(ID_FILE_MRU_FILE1); // does nothing
            QCOMPARE(RecordedViewer().CallsTo(Dispid::LoadDocument).size(), 1u);
        }
        QCOMPARE(ReadProfileSections(QStringLiteral("Recent File List"))
                     .value(QStringLiteral("Recent File List/File1"))
                     .toString(),
                 QStringLiteral("/drawings/one.vsdx"));
    }

    // The path is one character longer than AFX_MAX_PATH: a slash plus AFX_MAX_PATH x's. It is
    // added through AfxCallHandler, as a command handler would add it. It is rejected with a box,
    // and masking the type with 0xF0 keeps only the icon bits for comparison with MB_ICONSTOP.
    void aPathAtThePlatformLimitIsNotAddedAndTheBoxSaysSo() {
        ProgramSession program;
        MessageBoxCapture boxes;
        const QString tooLong = QStringLiteral("/") + QString(AFX_MAX_PATH, QLatin1Char('x'));
        AfxCallHandler(HandlerKind::Command, [&] { program.App().AddToRecentFileList(tooLong); });
        QCOMPARE(Entries(program.App()), QStringList());
        QCOMPARE(boxes.Texts(), QStringList({QStringLiteral("an unnamed file contains an incorrect path.")}));
        QCOMPARE(boxes.Boxes().front().type & 0xF0, MB_ICONSTOP);
    }

    // The desktop's recent list under XDG_DATA_HOME is removed first, so after the session it
    // exists only if the program wrote it. It must then hold the file's encoded file URL and the
    // program's application id.
    void eachAdditionIsAnnouncedToTheDesktopsRecentDocuments() {
        const QString list =
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("recently-used.xbel"));
        QFile::remove(list);
        {
            ProgramSession program;
            ChooseInFileDialog(File("a.vsdx"));
            program.Command(ID_FILE_OPEN);
        }
        QFile written(list);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray xbel = written.readAll();
        QVERIFY(xbel.contains(QUrl::fromLocalFile(File("a.vsdx")).toEncoded()));
        QVERIFY(xbel.contains("org.example.drawlet.Drawlet"));
    }

    // The XBEL content is cut off mid-element, so it cannot parse. The program's own list still
    // gains the entry, but the file reads back byte for byte unchanged, so a list that does not
    // parse is not replaced.
    void aDesktopListThatDoesNotParseIsLeftAsItIs() {
        const QString list =
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("recently-used.xbel"));
        const QByteArray damaged = "<?xml version=\"1.0\"?><xbel version=\"1.0\"><bookmark href=";
        {
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        {
            ProgramSession program;
            ChooseInFileDialog(File("a.vsdx"));
            program.Command(ID_FILE_OPEN);
            QCOMPARE(Entries(program.App()), QStringList({File("a.vsdx")}));
        }
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }
};

DRAWLET_TEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
