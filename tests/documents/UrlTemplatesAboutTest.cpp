// Open URL, the template catalogue and the About box, with the recording stand-in of the viewer:
// exactly which address reaches the viewer, and what the dialogs do.

#include "MessageBoxCapture.h"
#include "ProgramSession.h"
#include "RecordingViewer.h"
#include "ScopedResourceLanguage.h"
#include "ScopedShellOpenHandler.h"
#include "TestEnvironment.h"

#include "open/TemplateAddress.h"
#include "res/DrawletResources.h"
#include "res/TemplateCatalogue.h"
#include "res/resource.h"

#include "framework/CRecentFileList.h"
#include "framework/RecentDocuments.h"
#include "framework/Resources.h"
#include "framework/ShellExecute.h"
#include "framework/SysLinkLabel.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace test;

namespace {
// This is the builder's default base; every expected address in this file is built on it.
const QString kServer = QStringLiteral("https://binaries.templates.cdn.office.net/support/templates/");

// Collects the first argument of each recorded LoadDocument call, in call order.
QStringList LoadedAddresses() {
    QStringList addresses;
    for (const ViewerCall& call : RecordedViewer().CallsTo(Dispid::LoadDocument)) {
        addresses << call.args.value(0).toString();
    }
    return addresses;
}

// Types `text` into the URL dialog the next command opens and presses `key` (Return for OK).
void AnswerUrlDialog(const QString& text, Qt::Key key) {
    // Before typing, the answer checks that the field starts empty and that it has focus. Focus is
    // accepted from any of three ways of reporting it. Escape as the key cancels the dialog
    // instead of confirming it.
    AnswerNextModal([text, key](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("dlgItem1002"));
        QVERIFY(edit);
        QVERIFY2(edit->text().isEmpty(), "the field starts empty every time");
        QVERIFY(edit->hasFocus() || QApplication::focusWidget() == edit || dialog->focusWidget() == edit);
        edit->setText(text);
        QTest::keyClick(edit, key);
    });
}
} // namespace

class UrlTemplatesAboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareProgram(); }
    // The language is reset to English for every slot, so a German test does not leak into the
    // next one.
    void init() {
        RemoveProfileFile();
        RegisterRecordingViewer();
        AfxSetResourceLanguage(ResourceLanguage::English);
    }

    // Each catalogue entry gives two rows: the English one under "en-us/", and the German one
    // under the entry's own German folder. The entry's name fields are UTF-8 bytes and are
    // converted as such.
    void everyTemplateCommandLoadsItsAddressInTheLanguageInUse_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<uint>("command");
        QTest::addColumn<QString>("path");
        for (const TemplateEntry& entry : TemplateCatalogue()) {
            const QString file = QString::fromUtf8(reinterpret_cast<const char*>(entry.fileName));
            const QString german = QString::fromUtf8(reinterpret_cast<const char*>(entry.germanFolder));
            QTest::addRow("en %u", entry.command)
                << int(ResourceLanguage::English) << entry.command << QStringLiteral("en-us/") + file;
            QTest::addRow("de %u", entry.command)
                << int(ResourceLanguage::German) << entry.command << german + QLatin1Char('/') + file;
        }
    }
    // The command is sent directly, without the menu. Exactly one load, base plus the row's path,
    // must reach the viewer, and slot 0 of the recent list must stay empty.
    void everyTemplateCommandLoadsItsAddressInTheLanguageInUse() {
        QFETCH(int, language);
        QFETCH(uint, command);
        QFETCH(QString, path);
        const ScopedResourceLanguage chosen(static_cast<ResourceLanguage>(language));
        ProgramSession program;
        program.Command(command);
        QCOMPARE(LoadedAddresses(), QStringList({kServer + path}));
        QCOMPARE(program.App().m_pRecentFileList->operator[](0), QString());
    }

    // The flowchart rows show that a German entry can still live under en-us, while the block
    // diagram has its own de-de copy. The Azure row sits in a nested submenu.
    void knownTemplatesOpenWhereTheirLanguageKeepsThem_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("address");
        QTest::newRow("German computer block diagram")
            << int(ResourceLanguage::German) << QStringLiteral("Computerblockdiagramm")
            << kServer + QStringLiteral("de-de/tf16403437.vsdx");
        QTest::newRow("English computer block diagram")
            << int(ResourceLanguage::English) << QStringLiteral("Computer block diagram")
            << kServer + QStringLiteral("en-us/tf16403437.vsdx");
        QTest::newRow("German basic flowchart")
            << int(ResourceLanguage::German) << QStringLiteral("Einfaches Flussdiagramm")
            << kServer + QStringLiteral("en-us/tf11712902.vstx");
        QTest::newRow("English basic flowchart")
            << int(ResourceLanguage::English) << QStringLiteral("Basic flowchart")
            << kServer + QStringLiteral("en-us/tf11712902.vstx");
        QTest::newRow("English nested Azure item")
            << int(ResourceLanguage::English) << QStringLiteral("Jenkins Server on Azure")
            << kServer + QStringLiteral("en-us/tf66956692.vsdx");
    }
    void knownTemplatesOpenWhereTheirLanguageKeepsThem() {
        QFETCH(int, language);
        QFETCH(QString, menuText);
        QFETCH(QString, address);
        const ScopedResourceLanguage chosen(static_cast<ResourceLanguage>(language));
        ProgramSession program;
        // Found in the built menu and triggered there, as a user would choose it.
        const QString file =
            language == int(ResourceLanguage::German) ? QStringLiteral("Datei") : QStringLiteral("File");
        // Menu titles follow the resource language, so in German the File menu and its template
        // submenu are looked up by their German titles.
        QMenu* templates = ProgramSession::Submenu(
            program.Menu(file), language == int(ResourceLanguage::German) ? QStringLiteral("Vorlage öffnen")
                                                                          : QStringLiteral("Open Template"));
        QVERIFY(templates);
        QAction* item = nullptr;
        // find descends into every submenu, since some items sit deeper than the first level. When
        // several items share the text, the last one found is kept.
        const std::function<void(QMenu*)> find = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->menu()) {
                    find(action->menu());
                } else if (action->text() == menuText) {
                    item = action;
                }
            }
        };
        find(templates);
        QVERIFY2(item, qPrintable(menuText));
        item->trigger();
        QCOMPARE(LoadedAddresses(), QStringList({address}));
    }

    // The walk counts every action in the template menu tree that is neither a separator nor a
    // submenu. It expects 42 such items and checks that none carries command 32813.
    void theTemplateMenuHasNoItemForTheUnusedCommand() {
        ProgramSession program;
        QMenu* templates =
            ProgramSession::Submenu(program.Menu(QStringLiteral("File")), QStringLiteral("Open Template"));
        QVERIFY(templates);
        int items = 0;
        const std::function<void(QMenu*)> count = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->menu()) {
                    count(action->menu());
                } else if (!action->isSeparator()) {
                    ++items;
                    QVERIFY(action->property("afxCommand").toUInt() != 32813u);
                }
            }
        };
        count(templates);
        QCOMPARE(items, 42);
    }

    // No session runs here, so the language is set directly. AddressFor joins the given base, the
    // language folder and the file name; a default-built builder's base equals kServer.
    void theAddressBuilderTakesAnotherBaseForTests() {
        AfxSetResourceLanguage(ResourceLanguage::English);
        const TemplateAddressBuilder local(QStringLiteral("https://127.0.0.1:8443/t/"));
        QCOMPARE(local.AddressFor(ID_TEMPLATE_FIRST + 2),
                 QStringLiteral("https://127.0.0.1:8443/t/en-us/tf11712902.vstx"));
        QCOMPARE(TemplateAddressBuilder().Base(), kServer);
    }

    // Empty and whitespace-only rows are included to show that the text is neither trimmed nor
    // checked before it reaches the viewer.
    void openUrlPassesTheTextExactlyAsTypedAlsoWhenEmpty_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("an address") << QStringLiteral("https://example.com/MyDiagram.vsdx");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces and no address") << QStringLiteral("  not an address  ");
    }
    void openUrlPassesTheTextExactlyAsTypedAlsoWhenEmpty() {
        QFETCH(QString, typed);
        ProgramSession program;
        AnswerUrlDialog(typed, Qt::Key_Return);
        program.Command(ID_FILE_OPEN_URL);
        QCOMPARE(LoadedAddresses(), QStringList({typed}));
        QCOMPARE(program.App().m_pRecentFileList->operator[](0), QString());
    }

    // The first dialog is cancelled with Escape, and the second by clicking the Cancel button,
    // whose text is checked. The third is confirmed, and AnswerUrlDialog first checks that its
    // field is empty again. Only the third address is loaded.
    void cancellingOpenUrlDoesNothingAndTheFieldIsEmptyNextTime() {
        ProgramSession program;
        AnswerUrlDialog(QStringLiteral("https://example.com/first.vsdx"), Qt::Key_Escape);
        program.Command(ID_FILE_OPEN_URL);
        QCOMPARE(LoadedAddresses(), QStringList());
        AnswerNextModal([](QWidget* dialog) {
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("dlgItem2"));
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        program.Command(ID_FILE_OPEN_URL);
        AnswerUrlDialog(QStringLiteral("https://example.com/second.vsdx"), Qt::Key_Return);
        program.Command(ID_FILE_OPEN_URL);
        QCOMPARE(LoadedAddresses(), QStringList({QStringLiteral("https://example.com/second.vsdx")}));
    }

    // The shell handler records each address and returns false, as a desktop refusing to open it
    // would. Focus starts on OK, and Tab moves it to the link. Return and then a click near the
    // link's left edge each open the target once, hence two recorded addresses. The box must stay
    // visible after the refusals. Tab returns focus to OK, and Escape closes the box.
    void theAboutLinkOpensItsTargetByClickAndByTabAndReturn() {
        ProgramSession program;
        QStringList opened;
        const ScopedShellOpenHandler desktop([&opened](const QString& address) {
            opened << address;
            return false; // the desktop refuses: the box stays open all the same
        });
        bool stillOpen = false;
        AnswerNextModal([&](QWidget* widget) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("About Drawlet"));
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dlgItem1"));
            auto* link = dialog->findChild<SysLinkLabel*>(QStringLiteral("dlgItem1001"));
            QVERIFY(ok && link);
            QCOMPARE(dialog->focusWidget(), ok);
            QCOMPARE(link->text(),
                     QStringLiteral("<a href=\"https://drawlet.example.org/\">drawlet.example.org</a>"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(), link);
            QTest::keyClick(link, Qt::Key_Return);
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
            stillOpen = dialog->isVisible();
            QTest::keyClick(link, Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Escape);
        });
        program.Command(ID_APP_ABOUT);
        QVERIFY(stillOpen);
        QCOMPARE(opened, QStringList({QStringLiteral("https://drawlet.example.org/"),
                                      QStringLiteral("https://drawlet.example.org/")}));
    }

    // Each language gets a fresh session whose About box records its caption and every label's
    // text, then is rejected. The label texts must match exactly across the two languages, while
    // the captions differ.
    void theAboutBoxDiffersBetweenTheLanguagesOnlyInItsCaption() {
        QStringList captions;
        QList<QStringList> texts;
        for (ResourceLanguage language : {ResourceLanguage::English, ResourceLanguage::German}) {
            const ScopedResourceLanguage chosen(language);
            ProgramSession program;
            AnswerNextModal([&](QWidget* dialog) {
                captions << dialog->windowTitle();
                QStringList shown;
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    shown << label->text();
                }
                texts << shown;
                qobject_cast<QDialog*>(dialog)->reject();
            });
            program.Command(ID_APP_ABOUT);
        }
        QCOMPARE(captions, QStringList({QStringLiteral("About Drawlet"), QStringLiteral("Über Drawlet")}));
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], texts[1]);
        QVERIFY(texts[0].contains(QStringLiteral("Drawlet, Version 1.0.0")));
    }
};

DRAWLET_TEST_MAIN(UrlTemplatesAboutTest)
#include "UrlTemplatesAboutTest.moc"
