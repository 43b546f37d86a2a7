// The template catalogue and what is made from it: 42 templates, their paths in both string tables,
// and prompts of the prescribed shape.

#include "framework/Resources.h"
#include "res/DrawletResources.h"
#include "res/TemplateCatalogue.h"
#include "res/resource.h"

#include <QRegularExpression>
#include <QtTest>
#include <set>

namespace {
// Expected location of one template. The English path is always en-us/ followed by fileName, and
// the German one is germanFolder/ followed by fileName.
struct TemplateFile {
    UINT command;
    const char8_t* fileName;
    const char8_t* germanFolder;
};

// Every template's file and the folder the German table keeps it in.
constexpr TemplateFile Files[] = {
    {32800, u8"tf16403437.vsdx", u8"de-de"}, {32801, u8"tf16403429.vsdx", u8"de-de"},
    {32802, u8"tf11712902.vstx", u8"en-us"}, {32803, u8"tf56636647.vstx", u8"en-us"},
    {32804, u8"tf16393606.vstx", u8"en-us"}, {32805, u8"tf78855695.vstx", u8"en-us"},
    {32806, u8"tf16403889.vsdx", u8"de-de"}, {32807, u8"tf16403888.vsdx", u8"de-de"},
    {32808, u8"tf33958593.vstx", u8"en-us"}, {32809, u8"tf16393633.vstx", u8"en-us"},
    {32810, u8"tf16393871.vstx", u8"en-us"}, {32811, u8"tf33393545.vstx", u8"en-us"},
    {32812, u8"tf12087500.vstx", u8"en-us"}, {32814, u8"tf16403474.vsdx", u8"de-de"},
    {32815, u8"tf56596082.vstx", u8"en-us"}, {32816, u8"tf44565379.vstx", u8"en-us"},
    {32817, u8"tf11670301.vstx", u8"en-us"}, {32818, u8"tf22725921.vsdx", u8"de-de"},
    {32819, u8"tf33765020.vsdx", u8"de-de"}, {32820, u8"tf56142499.vsdx", u8"de-de"},
    {32821, u8"tf22667440.vsdx", u8"de-de"}, {32822, u8"tf11406762.vsdx", u8"de-de"},
    {32823, u8"tf33998165.vsdx", u8"de-de"}, {32824, u8"tf22876660.vsdx", u8"de-de"},
    {32825, u8"tf66956692.vsdx", u8"de-de"}, {32826, u8"tf11735520.vsdx", u8"de-de"},
    {32827, u8"tf56120631.vsdx", u8"de-de"}, {32828, u8"tf22747140.vsdx", u8"en-us"},
    {32829, u8"tf44960194.vsdx", u8"en-us"}, {32830, u8"tf56005033.vsdx", u8"en-us"},
    {32831, u8"tf55727920.vstx", u8"en-us"}, {32832, u8"tf33878858.vstx", u8"en-us"},
    {32833, u8"tf16393630.vstx", u8"en-us"}, {32834, u8"tf78098178.vstx", u8"en-us"},
    {32835, u8"tf16403552.vsdx", u8"de-de"}, {32836, u8"tf66758849.vsdx", u8"de-de"},
    {32837, u8"tf33862015.vsdx", u8"de-de"}, {32838, u8"tf45362171.vsdx", u8"de-de"},
    {32839, u8"tf04165247.vstx", u8"en-us"}, {32840, u8"tf16403445.vsdx", u8"de-de"},
    {32841, u8"tf89278354.vstx", u8"en-us"}, {32842, u8"tf16403432.vsdx", u8"de-de"},
};

// Prompts that end without a full stop, and those of two sentences; all others are one sentence
// ending in a full stop.
const std::set<UINT> WithoutFullStop = {32811, 32812, 32815, 32816, 32819, 32824,
                                        32825, 32826, 32827, 32828, 32829, 32830};
const std::set<UINT> TwoSentences = {32804, 32831, 32833};

// Returns the string table of one language, keyed by identifier; both the template paths and the
// prompts are looked up here.
const std::map<UINT, QString>& Strings(ResourceLanguage language) {
    return AfxResourceSet(language)->strings;
}

// Counts each full stop, exclamation or question mark followed by whitespace or the end, and adds
// one for a final sentence without a closing full stop. For example, "A. B." has two ends and
// gives 2, and "A. B" has one end plus one, also 2.
int SentenceCount(const QString& text) {
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    const int ends = int(text.count(sentenceEnd));
    return text.endsWith(u'.') ? ends : ends + 1;
}

// The command of the menu item with `text` in the Open Template submenu, 0 if none.
UINT CommandOfMenuText(ResourceLanguage language, const QString& text) {
    // Items with a level below 2 and non-command items are skipped, and the first exact text match
    // wins. at throws if the language has no IDR_MAINFRAME menu.
    for (const MenuItemResource& item : AfxResourceSet(language)->menus.at(IDR_MAINFRAME))
        if (item.level >= 2 && item.kind == MenuItemKind::Command && item.text == text)
            return item.id;
    return 0;
}
} // namespace

class TemplateCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterDrawletResources(); }

    // Commands must rise strictly from ID_TEMPLATE_FIRST to ID_TEMPLATE_LAST and skip 32813, and
    // each path string must sit at the command minus IDS_TEMPLATE_OFFSET. The loop over languages
    // also requires that neither table holds identifier 32813 or 2013.
    void catalogueHolds42TemplatesInCommandOrderWithout32813() {
        const auto catalogue = TemplateCatalogue();
        QCOMPARE(catalogue.size(), std::size_t(42));
        QCOMPARE(catalogue.front().command, ID_TEMPLATE_FIRST);
        QCOMPARE(catalogue.back().command, ID_TEMPLATE_LAST);
        UINT previous = 0;
        for (const TemplateEntry& entry : catalogue) {
            QVERIFY(entry.command > previous);
            QVERIFY(entry.command != 32813);
            QCOMPARE(entry.string, entry.command - IDS_TEMPLATE_OFFSET);
            previous = entry.command;
        }
        for (ResourceLanguage language : {ResourceLanguage::English, ResourceLanguage::German}) {
            QVERIFY(!Strings(language).count(32813));
            QVERIFY(!Strings(language).count(2013));
        }
    }

    void everyTemplatePathNamesItsFileInTheLanguagesFolder_data() {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("germanFolder");
        for (const TemplateFile& row : Files)
            QTest::addRow("%u", row.command)
                << row.command << QString::fromUtf8(row.fileName) << QString::fromUtf8(row.germanFolder);
    }
    // The English path always uses the en-us folder and the German one uses the folder from Files.
    // The German value must also fit the pattern of a folder, "tf", eight digits and one of two
    // extensions, e.g. de-de/tf16403437.vsdx.
    void everyTemplatePathNamesItsFileInTheLanguagesFolder() {
        QFETCH(UINT, command);
        QFETCH(QString, fileName);
        QFETCH(QString, germanFolder);
        const UINT string = command - IDS_TEMPLATE_OFFSET;
        QCOMPARE(Strings(ResourceLanguage::English).at(string), QStringLiteral("en-us/") + fileName);
        QCOMPARE(Strings(ResourceLanguage::German).at(string), germanFolder + u'/' + fileName);
        static const QRegularExpression form(QStringLiteral("^(de-de|en-us)/tf\\d{8}\\.(vsdx|vstx)$"));
        QVERIFY(form.match(Strings(ResourceLanguage::German).at(string)).hasMatch());
    }

    // Menu item -> command -> path string, the way the program opens a template.
    void menuItemsOpenTheirTemplatePaths_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("path");
        QTest::newRow("German Computerblockdiagramm")
            << ResourceLanguage::German << QStringLiteral("Computerblockdiagramm")
            << QStringLiteral("de-de/tf16403437.vsdx");
        QTest::newRow("English Computer block diagram")
            << ResourceLanguage::English << QStringLiteral("Computer block diagram")
            << QStringLiteral("en-us/tf16403437.vsdx");
        // A German label whose template's German path still points into the en-us folder.
        QTest::newRow("German Einfaches Flussdiagramm")
            << ResourceLanguage::German << QStringLiteral("Einfaches Flussdiagramm")
            << QStringLiteral("en-us/tf11712902.vstx");
        QTest::newRow("English Basic flowchart")
            << ResourceLanguage::English << QStringLiteral("Basic flowchart")
            << QStringLiteral("en-us/tf11712902.vstx");
    }
    void menuItemsOpenTheirTemplatePaths() {
        QFETCH(ResourceLanguage, language);
        QFETCH(QString, menuText);
        QFETCH(QString, path);
        // A label that is not found gives 0, which lies outside the template range and fails the
        // range check before any string lookup.
        const UINT command = CommandOfMenuText(language, menuText);
        QVERIFY(command >= ID_TEMPLATE_FIRST && command <= ID_TEMPLATE_LAST);
        QCOMPARE(Strings(language).at(command - IDS_TEMPLATE_OFFSET), path);
    }

    // Two rows per catalogue entry, one for each language.
    void promptsHaveTheirSentencesAndFullStops_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::addColumn<UINT>("command");
        for (const TemplateEntry& entry : TemplateCatalogue()) {
            QTest::addRow("%u English", entry.command) << ResourceLanguage::English << entry.command;
            QTest::addRow("%u German", entry.command) << ResourceLanguage::German << entry.command;
        }
    }
    void promptsHaveTheirSentencesAndFullStops() {
        QFETCH(ResourceLanguage, language);
        QFETCH(UINT, command);
        // The prompt is keyed by the command itself, not by the offset identifier that holds the
        // path.
        const QString prompt = Strings(language).at(command);
        QVERIFY(!prompt.contains(u'\n'));
        QVERIFY(prompt.front().isUpper());
        // Commands in WithoutFullStop must not end in a full stop and all others must. Those in
        // TwoSentences must count 2 by SentenceCount and all others 1; for example, a prompt
        // without a closing full stop and with no inner sentence end counts 0 + 1 = 1.
        QCOMPARE(prompt.endsWith(u'.'), !WithoutFullStop.count(command));
        QCOMPARE(SentenceCount(prompt), TwoSentences.count(command) ? 2 : 1);
    }

    // Catches a prompt copied to the wrong row or left untranslated.
    void promptsAreDistinctAndTranslated() {
        // insert returns false in second when the text was already seen, so a duplicate prompt
        // fails with its own text as the message.
        std::set<QString> english, german;
        for (const TemplateEntry& entry : TemplateCatalogue()) {
            const QString inEnglish = Strings(ResourceLanguage::English).at(entry.command);
            const QString inGerman = Strings(ResourceLanguage::German).at(entry.command);
            QVERIFY2(english.insert(inEnglish).second, qPrintable(inEnglish));
            QVERIFY2(german.insert(inGerman).second, qPrintable(inGerman));
            // Exempt because its English and German prompts are the same text.
            if (entry.command != 32836)
                QVERIFY2(inEnglish != inGerman, qPrintable(inGerman));
        }
    }
};

QTEST_MAIN(TemplateCatalogueTest)
#include "TemplateCatalogueTest.moc"
