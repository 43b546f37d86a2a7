// Menu 128 in both languages, item by item, and the shared accelerator table.

#include "framework/Resources.h"
#include "res/DrawletResources.h"
#include "res/resource.h"

#include <QtTest>
#include <set>

namespace {
// Short aliases so each row of the table below fits on one line.
constexpr MenuItemKind Command = MenuItemKind::Command;
constexpr MenuItemKind Separator = MenuItemKind::Separator;
constexpr MenuItemKind Popup = MenuItemKind::Popup;

// One expected menu row: its depth, its kind, its English and German texts, and its command id,
// which is 0 for popups and separators.
struct ExpectedItem {
    int level;
    MenuItemKind kind;
    const char8_t* english;
    const char8_t* german;
    UINT id;
};

// Rows in resource order. Depth alone encodes the tree: a popup's children follow it one level
// deeper, until a row returns to the popup's own level or above.
constexpr ExpectedItem Menu[] = {
    {0, Popup, u8"&File", u8"&Datei", 0},
    {1, Command, u8"&Open...\tCtrl+O", u8"&Öffnen...\tStrg+O", 57601},
    {1, Command, u8"Open &URL...\tCtrl+Shift+O", u8"&URL öffnen...\tStrg+Umschalt+O", 32775},
    {1, Popup, u8"Open &Template", u8"&Vorlage öffnen", 0},
    {2, Popup, u8"General", u8"Allgemein", 0},
    {3, Command, u8"Computer block diagram", u8"Computerblockdiagramm", 32800},
    {3, Command, u8"Property buying flow", u8"Immobilienkauffluss", 32801},
    {2, Popup, u8"Flowcharts", u8"Flussdiagramme", 0},
    {3, Command, u8"Basic flowchart", u8"Einfaches Flussdiagramm", 32802},
    {3, Command, u8"Cross-functional flowchart", u8"Funktionsübergreifendes Flussdiagramm", 32803},
    {3, Command, u8"BPMN cross-functional flowchart", u8"Funktionsübergreifendes BPMN-Flussdiagramm", 32804},
    {2, Popup, u8"Networks", u8"Netzwerke", 0},
    {3, Command, u8"Basic home network", u8"Einfaches Heimnetzwerk", 32805},
    {3, Command, u8"Office network plan", u8"Büro-Netzwerkplan", 32806},
    {3, Command, u8"Star network diagram", u8"Sternnetzwerkdiagramm", 32807},
    {3, Command, u8"Detailed network", u8"Detailliertes Netzwerk", 32808},
    {3, Command, u8"Ethernet LAN diagram", u8"Ethernet-LAN-Diagramm", 32809},
    {2, Popup, u8"Floor plans", u8"Grundrisse", 0},
    {3, Command, u8"Floor plan", u8"Grundriss", 32810},
    {3, Command, u8"Social-distancing floor plan, U.S.", u8"Social-Distancing Grundriss, USA", 32811},
    {3, Command, u8"Social-distancing floor plan, Metric", u8"Social-Distancing Grundriss, Metric", 32812},
    {2, Popup, u8"Software and database", u8"Software und Datenbank", 0},
    {3, Command, u8"SDLC waterfall process", u8"SDLC-Wasserfallprozess", 32814},
    {3, Command, u8"UML class with interface", u8"UML-Klasse mit Schnittstelle", 32815},
    {3, Command, u8"Basic UML sequence", u8"Einfache UML-Sequenz", 32816},
    {3, Command, u8"Basic UML use case", u8"Standard-UML-Use Case", 32817},
    {3, Command, u8"Basic UML communication", u8"Einfache UML-Kommunikation", 32818},
    {3, Command, u8"Basic UML component", u8"Einfache UML-Komponente", 32819},
    {3, Command, u8"Login-registry activity", u8"Anmelderegistrierungsaktivität", 32820},
    {3, Command, u8"Basic UML deployment", u8"Einfache UML-Bereitstellung", 32821},
    {3, Command, u8"UML state: ATM", u8"UML-Zustand: ATM", 32822},
    {3, Command, u8"UML database for employees", u8"UML-Datenbank für Mitarbeiter", 32823},
    {3, Command, u8"Bank Account database", u8"Bankkontodatenbank", 32824},
    {3, Popup, u8"Azure", u8"Azure", 0},
    {4, Command, u8"Jenkins Server on Azure", u8"Jenkins Server in Azure", 32825},
    {4, Command, u8"On-prem AD domains with Azure AD", u8"On-Prem AD-Domänen mit Azure AD", 32826},
    {4, Command, u8"Dev-Test deployment for PaaS", u8"Dev-Test Bereitstellung für PaaS", 32827},
    {3, Popup, u8"AWS", u8"AWS", 0},
    {4, Command, u8"Chef Automate Architecture on AWS", u8"Chef Automate Architecture on AWS", 32828},
    {4, Command, u8"Git to S3 Webhooks", u8"Git zu S3 Webhooks", 32829},
    {4, Command, u8"SAP", u8"SAP mit SIOS", 32830},
    {2, Popup, u8"Schedules", u8"Zeitpläne", 0},
    {3, Command, u8"Expanded block timeline", u8"Zeitachse für erweiterten Block", 32831},
    {2, Popup, u8"Business", u8"Geschäft", 0},
    {3, Command, u8"Organizational chart", u8"Unternehmensstruktur", 32832},
    {3, Command, u8"Hierarchical organization chart", u8"Hierarchisches Organigramm", 32833},
    {3, Command, u8"Basic auditing", u8"Grundlegende Überwachung", 32834},
    {3, Command, u8"Credit approval process", u8"Genehmigungsprozess für Kreditwürdigkeit", 32835},
    {3, Command, u8"HR Management System", u8"Personalverwaltungssystem", 32836},
    {3, Command, u8"Inventory management", u8"Bestandsverwaltung", 32837},
    {3, Command, u8"Construction management", u8"Baumanagement", 32838},
    {3, Command, u8"Theater booking process", u8"Theaterbuchungsprozess", 32839},
    {3, Command, u8"Marketing mix", u8"Marketingmix", 32840},
    {2, Popup, u8"Engineering", u8"Ingenieurwesen", 0},
    {3, Command, u8"Basic electrical", u8"Grundlegende elektrik", 32841},
    {3, Command, u8"SDL game process", u8"SDL-Spielprozess", 32842},
    {1, Command, u8"&Close", u8"S&chließen", 57602},
    {1, Separator, u8"", u8"", 0},
    {1, Command, u8"Recent File", u8"Zuletzt verwendete Datei", 57616},
    {1, Separator, u8"", u8"", 0},
    {1, Command, u8"E&xit", u8"&Beenden", 57665},
    {0, Popup, u8"&View", u8"&Ansicht", 0},
    {1, Command, u8"Visio &Toolbar", u8"Visio-&Symbolleiste", 32774},
    {1, Command, u8"&Status Bar", u8"Status&leiste", 59393},
    {1, Separator, u8"", u8"", 0},
    {1, Command, u8"&Properties...", u8"&Eigenschaften...", 32773},
    {0, Popup, u8"&Help", u8"&Hilfe", 0},
    {1, Command, u8"Visio &Help", u8"Visio-&Hilfe", 32772},
    {1, Command, u8"About &Visio...", u8"Info zu &Visio...", 32771},
    {1, Separator, u8"", u8"", 0},
    {1, Command, u8"&About...", u8"&Über...", 57664},
};

// Returns a reference into the registered resource set, so it is only usable after initTestCase
// has run RegisterDrawletResources.
const MenuResource& MainMenu(ResourceLanguage language) {
    return AfxResourceSet(language)->menus.at(IDR_MAINFRAME);
}

// One-line form of a row for failure messages; the kind is printed as its integer value.
QString Describe(const MenuItemResource& item) {
    return QStringLiteral("level %1 kind %2 \"%3\" id %4")
        .arg(item.level)
        .arg(int(item.kind))
        .arg(item.text)
        .arg(item.id);
}
} // namespace

class ResourceMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so every lookup below finds the registered menus and strings.
    void initTestCase() { RegisterDrawletResources(); }

    // Language rows, also reused by the two tests that follow.
    void menuHoldsEveryItemInOrder_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::newRow("English") << ResourceLanguage::English;
        QTest::newRow("German") << ResourceLanguage::German;
    }
    // The count is compared first, so indexing Menu by the menu's positions stays in range.
    void menuHoldsEveryItemInOrder() {
        QFETCH(ResourceLanguage, language);
        const MenuResource& menu = MainMenu(language);
        QCOMPARE(menu.size(), std::size(Menu));
        for (std::size_t i = 0; i < menu.size(); ++i) {
            const ExpectedItem& expected = Menu[i];
            // Built as a resource item so Describe prints the expected row in the same form as the
            // actual one.
            const MenuItemResource want{
                expected.level, expected.kind,
                QString::fromUtf8(language == ResourceLanguage::German ? expected.german : expected.english),
                expected.id};
            // All four fields are checked in one go, so a failure shows the whole row.
            QVERIFY2(
                menu[i].level == want.level && menu[i].kind == want.kind && menu[i].text == want.text &&
                    menu[i].id == want.id,
                qPrintable(
                    QStringLiteral("row %1: %2, expected %3").arg(i).arg(Describe(menu[i]), Describe(want))));
        }
    }

    // The framework builds the tree from levels: a row may go one level deeper only below a popup,
    // and a popup must not be empty.
    void menuLevelsFormATree_data() { menuHoldsEveryItemInOrder_data(); }
    // For example, "&File" is a popup at level 0 followed by "&Open..." at level 1, which passes;
    // the last row, "&About...", is a command at level 1 followed by the implied level 0, which
    // also passes.
    void menuLevelsFormATree() {
        QFETCH(ResourceLanguage, language);
        const MenuResource& menu = MainMenu(language);
        // The tree must start at its root level.
        QCOMPARE(menu.front().level, 0);
        for (std::size_t i = 0; i < menu.size(); ++i) {
            const MenuItemResource& item = menu[i];
            // After the last row the next level counts as 0, so a popup in the last row fails,
            // since it would be empty.
            const int next = i + 1 < menu.size() ? menu[i + 1].level : 0;
            // A popup needs its next row exactly one level deeper; any other row's next row may
            // not go deeper.
            if (item.kind == MenuItemKind::Popup)
                QVERIFY2(next == item.level + 1, qPrintable(Describe(item)));
            else
                QVERIFY2(next <= item.level, qPrintable(Describe(item)));
            // Only commands carry ids; popups and separators keep 0.
            if (item.kind != MenuItemKind::Command)
                QVERIFY2(item.id == 0, qPrintable(Describe(item)));
            if (item.kind == MenuItemKind::Popup && item.level >= 2)
                QVERIFY2(!item.text.contains(u'&'),
                         qPrintable(Describe(item))); // template submenus: no mnemonic
            // Every top-level row is a popup.
            if (item.level == 0)
                QVERIFY(item.kind == MenuItemKind::Popup);
        }
    }

    void everyCommandIsListedOnceAndPrompted_data() { menuHoldsEveryItemInOrder_data(); }
    // seen.insert(...).second is false for an id already met, so a command listed twice fails at
    // its second listing.
    void everyCommandIsListedOnceAndPrompted() {
        QFETCH(ResourceLanguage, language);
        const auto& strings = AfxResourceSet(language)->strings;
        std::set<UINT> seen;
        for (const MenuItemResource& item : MainMenu(language)) {
            if (item.kind != MenuItemKind::Command)
                continue;
            QVERIFY2(seen.insert(item.id).second, qPrintable(Describe(item)));
            // Under English texts the recent-file items have no prompt.
            const bool prompted = language == ResourceLanguage::German || item.id != ID_FILE_MRU_FILE1;
            // Checked both ways: a missing prompt fails, and so does an English prompt for the
            // recent-file item.
            QCOMPARE(strings.count(item.id) != 0, prompted);
        }
    }

    // The accelerator table is looked up without a language, so both languages share it; it is
    // compared entry by entry, so order matters.
    void acceleratorsAreListedInOrder() {
        const struct {
            QKeyCombination keys;
            UINT command;
        } expected[] = {
            {QKeyCombination(Qt::ControlModifier, Qt::Key_O), 57601},
            {QKeyCombination(Qt::Key_F6), 57680},
            {QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), 57681},
            {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_O), 32775},
        };
        // The lookup gives null when there is no table, so the test fails here instead of
        // dereferencing.
        const auto* table = AfxFindAccelerators(IDR_MAINFRAME);
        QVERIFY(table);
        // The size check first keeps the loop's index into expected within bounds.
        QCOMPARE(table->size(), std::size(expected));
        for (std::size_t i = 0; i < table->size(); ++i) {
            QCOMPARE((*table)[i].keys, expected[i].keys);
            QCOMPARE((*table)[i].command, expected[i].command);
        }
    }
};

// Needs a full application object, unlike the GUI-less report test.
QTEST_MAIN(ResourceMenuTest)
#include "ResourceMenuTest.moc"
