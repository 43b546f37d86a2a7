// The recent-file list: the order of its entries as files are added and removed, the paths it
// refuses, how each entry is named in the menu, and its section of the settings file.

#include "TestEnvironment.h"

#include "framework/CCmdUI.h"
#include "framework/CFileException.h"
#include "framework/CRecentFileList.h"
#include "framework/CWinApp.h"
#include "framework/RecentDocuments.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QString kApp = QStringLiteral("RecentTest");
// The list's section in the settings file. The File%d format names the slots File1, File2 and so
// on, as the read and write tests show.
const QString kSection = QStringLiteral("Recent File List");
// The list always holds 16 slots; the empty ones hold an empty string.
constexpr int kCapacity = 16;

CRecentFileList NewList() {
    return CRecentFileList(0, kSection, QStringLiteral("File%d"), kCapacity);
}

// Every entry in order, empty ones as "".
QStringList Entries(const CRecentFileList& list) {
    // Walks all GetSize() slots, which the tests check is always kCapacity.
    QStringList entries;
    for (int i = 0; i < list.GetSize(); ++i) {
        entries.append(list[i]);
    }
    return entries;
}
// The filled entries in order.
QStringList Filled(const CRecentFileList& list) {
    // Drops the empty slots. Where filled entries are packed at the front, this is their leading
    // run.
    QStringList entries = Entries(list);
    entries.removeAll(QString());
    return entries;
}

// Distinct absolute paths: 3 gives /d/3.vsdx.
QString Numbered(int n) {
    return QStringLiteral("/d/%1.vsdx").arg(n);
}
} // namespace

class RecentFileListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CWinApp> m_app;
    // Made the current folder in initTestCase, so relative paths resolve against a known base.
    QTemporaryDir m_currentFolder;

private slots:
    void initTestCase() {
        QVERIFY(m_currentFolder.isValid());
        QVERIFY(QDir::setCurrent(m_currentFolder.path()));
        AfxSetRecentDocumentsPolicy([] { return true; });
    }

    // Removes the settings file and opens the profile, so ReadList and WriteList see a fresh file.
    void init() {
        test::RemoveProfileFile(kApp);
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
    }
    void cleanup() { m_app.reset(); }

    // Operations: "+path" adds, "-n" removes entry n.
    void addingAndRemovingKeepsTheMostRecentFirst_data() {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("entries");
        // Adding puts a path on top and moves an existing copy there instead of duplicating it.
        QTest::newRow("A, B, A gives A, B")
            << QStringList{"+/d/A.vsdx", "+/d/B.vsdx", "+/d/A.vsdx"} << QStringList{"/d/A.vsdx", "/d/B.vsdx"};
        QTest::newRow("re-adding from the middle")
            << QStringList{"+/d/A.vsdx", "+/d/B.vsdx", "+/d/C.vsdx", "+/d/B.vsdx"}
            << QStringList{"/d/B.vsdx", "/d/C.vsdx", "/d/A.vsdx"};
        QTest::newRow("the same file twice")
            << QStringList{"+/d/A.vsdx", "+/d/A.vsdx"} << QStringList{"/d/A.vsdx"};
        // Paths are normalised before they are compared: /d/./x/../A.vsdx and /d//A.vsdx both
        // become /d/A.vsdx.
        QTest::newRow("one file spelled two ways")
            << QStringList{"+/d/./x/../A.vsdx", "+/d//A.vsdx"} << QStringList{"/d/A.vsdx"};
        QTest::newRow("a relative path is made absolute")
            << QStringList{"+rel.vsdx"} << QStringList{m_currentFolder.path() + "/rel.vsdx"};
        // File names differ by case on this platform.
        QTest::newRow("names differing in case are two files")
            << QStringList{"+/d/A.vsdx", "+/d/a.vsdx"} << QStringList{"/d/a.vsdx", "/d/A.vsdx"};
        // Adding 1 to 17 in order leaves 17 down to 2 in the list, and file 1 drops off the end.
        QStringList seventeen, sixteenNewest;
        for (int n = 1; n <= 17; ++n) {
            seventeen.append("+" + Numbered(n));
        }
        for (int n = 17; n >= 2; --n) {
            sixteenNewest.append(Numbered(n));
        }
        QTest::newRow("17 files keep the 16 most recent") << seventeen << sixteenNewest;
        // Fill with 1 to 16, then re-add 1: it moves to the top and nothing falls off, because no
        // new path was added.
        QStringList fullThenOldest = seventeen.mid(0, 16);
        fullThenOldest.append("+" + Numbered(1));
        QStringList oldestOnTop{Numbered(1)};
        for (int n = 16; n >= 2; --n) {
            oldestOnTop.append(Numbered(n));
        }
        QTest::newRow("a full list re-adding its oldest drops nothing") << fullThenOldest << oldestOnTop;
        // Added in this order, the list reads A, B, C.
        const QStringList abc{"+/d/C.vsdx", "+/d/B.vsdx", "+/d/A.vsdx"};
        // Removing index 1 (B) closes the gap, leaving A, C.
        QTest::newRow("removing entry 1 moves the next up")
            << abc + QStringList{"-1"} << QStringList{"/d/A.vsdx", "/d/C.vsdx"};
        QTest::newRow("removing entry 0") << abc + QStringList{"-0"} << QStringList{"/d/B.vsdx", "/d/C.vsdx"};
        QTest::newRow("removing the last filled entry")
            << abc + QStringList{"-2"} << QStringList{"/d/A.vsdx", "/d/B.vsdx"};
        QTest::newRow("adding after removing")
            << abc + QStringList{"-1", "+/d/D.vsdx"} << QStringList{"/d/D.vsdx", "/d/A.vsdx", "/d/C.vsdx"};
    }
    // Applies each operation in turn: the text after '+' is a path to add, and the text after '-'
    // is an index to remove.
    void addingAndRemovingKeepsTheMostRecentFirst() {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, entries);
        CRecentFileList list = NewList();
        for (const QString& op : operations) {
            if (op.startsWith('+')) {
                list.Add(op.mid(1));
            } else {
                list.Remove(op.mid(1).toInt());
            }
        }
        QCOMPARE(Filled(list), entries);
        // The size stays at capacity however many slots are filled.
        QCOMPARE(list.GetSize(), kCapacity);
        // Filled entries come first, with no gaps between them.
        QCOMPARE(Entries(list).mid(0, entries.size()), entries);
    }

    // A path of 4096 characters or more, counted once made absolute, is refused.
    void pathAtThePlatformsLimitIsRefusedAndChangesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        // "/" plus 4094 characters makes 4095 in total.
        QTest::newRow("4095 characters") << "/" + QString(4094, 'p') << true;
        QTest::newRow("4096 characters") << "/" + QString(4095, 'p') << false;
        QTest::newRow("far longer") << "/" + QString(20000, 'p') << false;
        // A relative name of this length, joined to the current folder by a slash, gives folder +
        // 1 + relative = 4095 characters.
        const int relative = 4095 - m_currentFolder.path().size() - 1;
        QTest::newRow("relative, 4096 once made absolute") << QString(relative + 1, 'r') << false;
        QTest::newRow("relative, 4095 once made absolute") << QString(relative, 'r') << true;
    }
    // Starts with A above B. An accepted path lands on top of them; a refused one throws and
    // leaves every slot as it was.
    void pathAtThePlatformsLimitIsRefusedAndChangesNothing() {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        CRecentFileList list = NewList();
        list.Add(QStringLiteral("/d/B.vsdx"));
        list.Add(QStringLiteral("/d/A.vsdx"));
        const QStringList before = Entries(list);
        if (accepted) {
            list.Add(path);
            // The accepted path is stored at its full absolute length.
            QCOMPARE(list[0].size(), 4095);
            QCOMPARE(Filled(list).mid(1), (QStringList{"/d/A.vsdx", "/d/B.vsdx"}));
        } else {
            QVERIFY_THROWS_EXCEPTION(CFileException, list.Add(path));
            QCOMPARE(Entries(list), before);
        }
    }

    // The refusal is a CFileException whose cause is badPath.
    void refusedPathReportsAnIncorrectPath() {
        CRecentFileList list = NewList();
        try {
            list.Add("/" + QString(5000, 'p'));
            QFAIL("the path was accepted");
        } catch (const CFileException& e) {
            QCOMPARE(e.m_cause, CFileException::badPath);
        }
    }

    // Valid indices run from 0 to kCapacity - 1, so -1 and 16 lie just outside.
    void removingOutsideTheListIsAnInvalidArgument_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("below") << -1;
        QTest::newRow("the capacity") << kCapacity;
    }
    // An out-of-range Remove throws and leaves the existing entry in place.
    void removingOutsideTheListIsAnInvalidArgument() {
        QFETCH(int, index);
        CRecentFileList list = NewList();
        list.Add(QStringLiteral("/d/A.vsdx"));
        QVERIFY_THROWS_EXCEPTION(CInvalidArgException, list.Remove(index));
        QCOMPARE(Filled(list), QStringList{"/d/A.vsdx"});
    }

    // A file directly in the current folder shows only its name. Elsewhere the full path shows if
    // it is at most 30 characters; otherwise the first folder, "..." and as many trailing folders
    // as fit within 30.
    void displayNameIsTheTitleHereAndAShortenedPathElsewhere_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("currentFolder");
        QTest::addColumn<QString>("name");
        QTest::newRow("in the current folder") << "/work/docs/plan.vsdx"
                                               << "/work/docs"
                                               << "plan.vsdx";
        QTest::newRow("current folder with a trailing slash") << "/work/docs/plan.vsdx"
                                                              << "/work/docs/"
                                                              << "plan.vsdx";
        QTest::newRow("at the root, the root current") << "/plan.vsdx"
                                                       << "/"
                                                       << "plan.vsdx";
        // A subfolder of the current folder does not count as here, so the full path is shown.
        QTest::newRow("below the current folder") << "/work/docs/sub/plan.vsdx"
                                                  << "/work/docs"
                                                  << "/work/docs/sub/plan.vsdx";
        QTest::newRow("a short path elsewhere") << "/srv/a/plan.vsdx"
                                                << "/tmp"
                                                << "/srv/a/plan.vsdx";
        QTest::newRow("exactly 30 characters") << "/home/ann/drawings/plan-1.vsdx"
                                               << "/tmp"
                                               << "/home/ann/drawings/plan-1.vsdx";
        // At 31 characters the full path no longer fits, so the middle folders give way:
        // /home/.../plan-12.vsdx is 22 characters.
        QTest::newRow("31 characters") << "/home/ann/drawings/plan-12.vsdx"
                                       << "/tmp"
                                       << "/home/.../plan-12.vsdx";
        // With 2024 kept, the name would be 31 characters; without it, /home/.../network/x/y.vsdx
        // is 26.
        QTest::newRow("as many last folders as fit") << "/home/ann/drawings/2024/network/x/y.vsdx"
                                                     << "/tmp"
                                                     << "/home/.../network/x/y.vsdx";
        // /home/... (9) plus / plus the 20-character title makes exactly 30.
        QTest::newRow("a title that just fits") << "/home/ann/deep/folders/abcdefghijklmnop.vsd"
                                                << "/tmp"
                                                << "/home/.../abcdefghijklmnop.vsd";
        // One more character makes 31, and the title alone is shown.
        QTest::newRow("a title one too long shows alone") << "/home/ann/deep/folders/abcdefghijklmnopq.vsd"
                                                          << "/tmp"
                                                          << "abcdefghijklmnopq.vsd";
        QTest::newRow("a title longer than the limit shows alone")
            << "/home/ann/a-very-long-drawing-name-of-many-words.vsdx"
            << "/tmp"
            << "a-very-long-drawing-name-of-many-words.vsdx";
        // /a-very-long-first-folder-name alone is 30 characters, so nothing with the first folder
        // fits and only the title is shown.
        QTest::newRow("a long first folder leaves the title alone")
            << "/a-very-long-first-folder-name/x/y.vsdx"
            << "/tmp"
            << "y.vsdx";
    }
    void displayNameIsTheTitleHereAndAShortenedPathElsewhere() {
        QFETCH(QString, path);
        QFETCH(QString, currentFolder);
        QFETCH(QString, name);
        CRecentFileList list = NewList();
        list.Add(path);
        QString shown;
        QVERIFY(list.GetDisplayName(shown, 0, currentFolder));
        QCOMPARE(shown, name);
        // For every row, the shown name is either at most 30 characters or the bare file name.
        QVERIFY(shown.size() <= 30 || shown == QFileInfo(path).fileName());
        QVERIFY(!list.GetDisplayName(shown, 1, currentFolder)); // an empty entry has no name
    }

    // Sixteen names containing '&', added from 16 down to 1, so entry n holds "R&D n".
    void menuShowsOneNumberedItemPerEntryWithAmpersandsDoubled() {
        CRecentFileList list = NewList();
        for (int n = 16; n >= 1; --n) {
            list.Add(m_currentFolder.path() + QStringLiteral("/R&D %1.vsdx").arg(n));
        }
        QMenu menu;
        QAction* placeholder = menu.addAction(QStringLiteral("Recent File"));
        QAction* after = menu.addAction(QStringLiteral("E&xit"));
        CCmdUI ui;
        ui.m_nID = ID_FILE_MRU_FILE1;
        ui.m_pMenu = &menu;
        ui.m_pAction = placeholder;
        // Puts the items where the placeholder stands and hides the placeholder.
        list.UpdateMenu(&ui);
        list.UpdateMenu(&ui); // a second opening replaces the items, it does not add to them

        // Items 1 to 9 get their digit as accelerator, 10 gets its 0, and 11 to 16 get none.
        QStringList prefixes{"&1 ", "&2 ", "&3 ", "&4 ", "&5 ", "&6 ", "&7 ", "&8 ", "&9 ", "1&0 "};
        for (int n = 11; n <= 16; ++n) {
            prefixes.append(QStringLiteral("%1 ").arg(n));
        }
        QStringList expected;
        for (int n = 1; n <= 16; ++n) {
            // A single '&' in a name would be read as an accelerator, so the expected text doubles
            // it.
            expected.append(prefixes[n - 1] + QStringLiteral("R&&D %1.vsdx").arg(n));
        }
        QStringList shown;
        QList<UINT> commands;
        for (QAction* action : menu.actions()) {
            if (action != placeholder && action != after && action->isVisible()) {
                shown.append(action->text());
                // Each item carries its command in the afxCommand property, starting from
                // ID_FILE_MRU_FILE1.
                commands.append(action->property("afxCommand").toUInt());
            }
        }
        QCOMPARE(shown, expected);
        QCOMPARE(commands.first(), ID_FILE_MRU_FILE1);
        QCOMPARE(commands.last(), ID_FILE_MRU_FILE16);
        QVERIFY(!placeholder->isVisible());
        QCOMPARE(menu.actions().last(), after); // the items take the placeholder's place
    }

    // File3 is missing, so the menu stops after entry 2 and D never appears, although it is
    // stored.
    void menuListsEntriesUpToTheFirstEmptyOne() {
        test::WriteProfileFile("[Recent File List]\nFile1=/d/A.vsdx\nFile2=/d/B.vsdx\nFile4=/d/D.vsdx\n",
                               kApp);
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
        CRecentFileList list = NewList();
        list.ReadList();
        QMenu menu;
        QAction* placeholder = menu.addAction(QStringLiteral("Recent File"));
        CCmdUI ui;
        ui.m_nID = ID_FILE_MRU_FILE1;
        ui.m_pMenu = &menu;
        ui.m_pAction = placeholder;
        list.UpdateMenu(&ui);
        QCOMPARE(menu.actions().size(), 3); // two entries and the hidden placeholder
    }

    // With nothing to list, no item is added, and the placeholder stays visible but disabled.
    void emptyListShowsThePlaceholderDisabled() {
        CRecentFileList list = NewList();
        QMenu menu;
        QAction* placeholder = menu.addAction(QStringLiteral("Recent File"));
        CCmdUI ui;
        ui.m_nID = ID_FILE_MRU_FILE1;
        ui.m_pMenu = &menu;
        ui.m_pAction = placeholder;
        list.UpdateMenu(&ui);
        QCOMPARE(menu.actions(), QList<QAction*>{placeholder});
        QVERIFY(placeholder->isVisible());
        QVERIFY(!placeholder->isEnabled());
    }

    // FileN goes to slot N-1, keeping gaps. File17, File0 and keys not of that form are ignored.
    void readingKeepsEachEntryAtItsNumberedPlace() {
        test::WriteProfileFile("[Recent File List]\nFile1=/d/A.vsdx\nFile3=/d/C.vsdx\nFile16=/d/P.vsdx\n"
                               "File17=/d/Q.vsdx\nFile0=/d/Z.vsdx\nOther=x\n",
                               kApp);
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
        CRecentFileList list = NewList();
        list.ReadList();
        QStringList expected(kCapacity, QString());
        expected[0] = "/d/A.vsdx";
        expected[2] = "/d/C.vsdx";
        expected[15] = "/d/P.vsdx";
        QCOMPARE(Entries(list), expected);
    }

    // WriteList rewrites the section from scratch and keeps slot numbers. The Add shifts every
    // slot down one, empty ones included: A moves from slot 0 to 1 and C from 2 to 3, which are
    // written as File2 and File4. Stale and foreign keys go, and other sections stay.
    void writingReplacesTheWholeSectionWithTheFilledEntriesAtTheirPlaces() {
        test::WriteProfileFile(
            "[Recent File List]\nFile1=/d/A.vsdx\nFile3=/d/C.vsdx\nFile17=/d/Q.vsdx\nOther=x\n"
            "[Visio]\nGridVisible=1\n",
            kApp);
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
        CRecentFileList list = NewList();
        list.ReadList();
        // The name contains a comma, so it must come back as one string rather than a list.
        list.Add(QStringLiteral("/d/with, a comma.vsdx"));
        list.WriteList();
        m_app->ExitInstance();
        const QMap<QString, QVariant> expected{
            {"Recent File List/File1", "/d/with, a comma.vsdx"},
            {"Recent File List/File2", "/d/A.vsdx"},
            {"Recent File List/File4", "/d/C.vsdx"},
        };
        QCOMPARE(test::ReadProfileSections(kSection, kApp), expected);
        QCOMPARE(test::ReadProfileSections("Visio", kApp).value("Visio/GridVisible").toString(),
                 QStringLiteral("1"));

        // The next start reads the same list back.
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
        CRecentFileList next = NewList();
        next.ReadList();
        QCOMPARE(Entries(next), Entries(list));
    }

    void writingAnEmptyListLeavesNoSection() {
        test::WriteProfileFile("[Recent File List]\nFile1=/d/A.vsdx\n", kApp);
        m_app = std::make_unique<CWinApp>(kApp);
        m_app->SetRegistryKey(QStringLiteral("Orvanta"));
        CRecentFileList list = NewList();
        list.ReadList();
        // Empties the only filled slot, so WriteList has nothing to write and the section
        // disappears.
        list.Remove(0);
        list.WriteList();
        m_app->ExitInstance();
        QVERIFY(test::ReadProfileSections(kSection, kApp).isEmpty());
    }
};

DRAWLET_TEST_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
