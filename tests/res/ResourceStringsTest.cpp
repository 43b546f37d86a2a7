// The string tables of both languages: the same identifiers, the fixed texts byte for byte, and
// umlauts that survive from the source to the running program.

#include "framework/Resources.h"
#include "res/DrawletResources.h"
#include "res/resource.h"
#include "tests/support/ScopedResourceLanguage.h"

#include <QtTest>
#include <set>

namespace {
const std::map<UINT, QString>& Strings(ResourceLanguage language) {
    return AfxResourceSet(language)->strings;
}

bool IsRecentFilePrompt(UINT id) {
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16;
}

struct QuotedText {
    UINT id;
    const char8_t* english; // null: the English set has no such string
    const char8_t* german;
};

// Texts the program must show exactly as written here.
constexpr QuotedText Quoted[] = {
    {57344, u8"Drawlet", u8"Drawlet"},
    {128, u8"Drawlet", u8"Drawlet"},
    {57345, u8"Ready", u8"Bereit"},
    {59137, u8"CAP", u8"CAP"},
    {59138, u8"NUM", u8"NUM"},
    {59139, u8"SCRL", u8"SCRL"},
    {100, u8"OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
     u8"OLE-Initialisierungsfehler.  Stellen Sie sicher, dass die OLE-Bibliotheken in der richtigen Version "
     u8"vorliegen."},
    {101, u8"Visio Files|*.vsd;*.vsdx;*.vst;*.vstx|All Files|*.*||",
     u8"Visio-Dateien|*.vsd;*.vsdx;*.vst;*.vstx|Alle Dateien|*.*||"},
    {102, u8"Open Visio File", u8"Visio-Datei öffnen"},
    {57601, u8"Open an existing document\nOpen", u8"Öffnet ein lokales Dokument.\nÖffnen"},
    {32775, u8"Open an existing document from a URL\nOpen URL",
     u8"Öffnet ein Dokument von einer URL.\nÖffnen URL"},
    {57602, u8"Close the active document\nClose", u8"Schließt das aktive Dokument.\nSchließen"},
    {57616, nullptr, u8"Öffnet das Dokument."},
    {57623, nullptr, u8"Öffnet das Dokument."},
    {57631, nullptr, u8"Öffnet das Dokument."},
    {57665, u8"Quit the application\nExit", u8"Beendet die Anwendung.\nBeenden"},
    {32774, u8"Show or hide the Visio toolbar\nToggle Visio ToolBar",
     u8"Blendet die Visio-Symbolleiste ein oder aus.\nSymbolleiste"},
    {59393, u8"Show or hide the status bar\nToggle Status Bar",
     u8"Blendet die Statusleiste ein oder aus.\nStatusleiste ein- oder ausblenden"},
    {32773, u8"Display the Visio properties and settings dialog box\nProperties",
     u8"Zeigt die Dialogbox für Visio Eigenschaften and Einstellungen an.\nVisio-Eigenschaften"},
    {32772, u8"Display help for Microsoft Visio Viewer", u8"Zeigt Hilfe für Microsoft Visio Viewer an."},
    {32771,
     u8"Display program information, version number and copyright for Microsoft Visio Viewer\nAbout "
     u8"Microsoft "
     u8"Visio Viewer",
     u8"Zeigt Programm-, Versions- und Copyrightinformationen für Microsoft Visio Viewer an.\nInfo zu "
     u8"Microsoft "
     u8"Visio Viewer"},
    {57664, u8"Display program information, version number and copyright\nAbout",
     u8"Zeigt Programm-, Versions- und Copyrightinformationen an.\nInfo"},
    {61184, u8"Change the window size", u8"Ändert die Fenstergröße."},
    {61185, u8"Change the window position", u8"Ändert die Position des Fensters."},
    {61186, u8"Reduce the window to an icon", u8"Minimiert das Fenster."},
    {61187, u8"Enlarge the window to full size", u8"Maximiert das Fenster."},
    {61190, u8"Close the active window", u8"Schließt das aktive Fenster."},
    {61202, u8"Restore the window to normal size", u8"Stellt die ursprüngliche Fenstergröße wieder her."},
    {2000, u8"en-us/tf16403437.vsdx", u8"de-de/tf16403437.vsdx"},
    {2002, u8"en-us/tf11712902.vstx", u8"en-us/tf11712902.vstx"},
    {32800, u8"A block diagram template for a block diagram of a computer.",
     u8"Eine Blockdiagrammvorlage für ein Blockdiagramm eines Computers."},
    {32836, u8"Crow's foot diagram of a Human Resources management system.",
     u8"Crow's foot diagram of a Human Resources management system."},
    {32837, u8"Crow's foot diagram of an Inventory management system.",
     u8"Crow's foot diagram of a Inventory management system."},
};
} // namespace

class ResourceStringsTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the resources once for every test function and stops the whole run if either
    // language set is missing, because the other functions dereference the sets without checking.
    void initTestCase() {
        RegisterDrawletResources();
        QVERIFY(AfxResourceSet(ResourceLanguage::English));
        QVERIFY(AfxResourceSet(ResourceLanguage::German));
    }

    // German identifiers inside the recent-file range are set aside, and any other identifier
    // found in only one set is listed. An English recent-file identifier would be reported as
    // English only, because the German set used for matching never holds those.
    void bothSetsHoldTheSameIdentifiersExceptTheGermanRecentFilePrompts() {
        std::set<UINT> english, german, germanOnly;
        for (const auto& [id, text] : Strings(ResourceLanguage::English))
            english.insert(id);
        for (const auto& [id, text] : Strings(ResourceLanguage::German))
            (IsRecentFilePrompt(id) ? germanOnly : german).insert(id);
        QStringList unmatched;
        for (UINT id : english)
            if (!german.count(id))
                unmatched << QStringLiteral("%1 English only").arg(id);
        for (UINT id : german)
            if (!english.count(id))
                unmatched << QStringLiteral("%1 German only").arg(id);
        // All mismatches are joined into one failure message, so a single run reports every
        // unmatched identifier, e.g. "100 English only, 57345 German only".
        QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(u", ")));
        QCOMPARE(germanOnly.size(), std::size_t(16));
    }

    // Each Quoted row produces two test rows. A null English text becomes present = false with an
    // empty expected string, while the German row always expects the string to exist.
    void quotedTextsAreExact_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        for (const QuotedText& row : Quoted) {
            QTest::addRow("%u English", row.id)
                << ResourceLanguage::English << row.id << (row.english != nullptr)
                << (row.english ? QString::fromUtf8(row.english) : QString());
            QTest::addRow("%u German", row.id)
                << ResourceLanguage::German << row.id << true << QString::fromUtf8(row.german);
        }
    }
    void quotedTextsAreExact() {
        QFETCH(ResourceLanguage, language);
        QFETCH(UINT, id);
        QFETCH(bool, present);
        QFETCH(QString, expected);
        const auto& strings = Strings(language);
        const auto it = strings.find(id);
        // Presence is compared first, so a row that expects absence passes only when the
        // identifier is missing. QCOMPARE returns on failure, so a missing string never reaches
        // it->second.
        QCOMPARE(it != strings.end(), present);
        if (present)
            QCOMPARE(it->second, expected);
    }

    // Written as UTF-16 code units, so a table decoded with the wrong character set cannot match.
    void umlautsReachTheProgramAsUnicode_data() {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Oe") << UINT(57601)
                            << QStringView(u"\u00D6ffnet ein lokales Dokument.\n\u00D6ffnen").toString();
        QTest::newRow("Ae, oe, sz") << UINT(61184)
                                    << QStringView(u"\u00C4ndert die Fenstergr\u00F6\u00DFe.").toString();
        QTest::newRow("ue") << UINT(32772)
                            << QStringView(u"Zeigt Hilfe f\u00FCr Microsoft Visio Viewer an.").toString();
    }
    void umlautsReachTheProgramAsUnicode() {
        QFETCH(UINT, id);
        QFETCH(QString, expected);
        // map::at throws when the identifier is absent, so a missing German string ends this
        // function with an exception instead of comparing against an empty text.
        QCOMPARE(Strings(ResourceLanguage::German).at(id), expected);
    }

    void noStringCarriesMisdecodedText_data() {
        QTest::addColumn<ResourceLanguage>("language");
        QTest::newRow("English") << ResourceLanguage::English;
        QTest::newRow("German") << ResourceLanguage::German;
    }
    // Walks every string of the chosen set and reports the offending identifier as the failure
    // message. An empty text fails as well.
    void noStringCarriesMisdecodedText() {
        QFETCH(ResourceLanguage, language);
        for (const auto& [id, text] : Strings(language)) {
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
            // U+FFFD stands for undecodable bytes, "Ã" for UTF-8 read as Latin-1.
            QVERIFY2(!text.contains(QChar(0xFFFD)) && !text.contains(QChar(0xC3)),
                     qPrintable(QString::number(id)));
        }
    }

    // The inner braces end the German object's lifetime before the English one is constructed, so
    // the two never overlap. The recent-file identifier exists only in the German set, so
    // AfxHasString shows which set is active.
    void theActiveLanguageChoosesTheSet() {
        {
            const test::ScopedResourceLanguage german(ResourceLanguage::German);
            QCOMPARE(AfxLoadString(AFX_IDS_IDLEMESSAGE), QStringLiteral("Bereit"));
            QVERIFY(AfxHasString(ID_FILE_MRU_FILE1));
        }
        const test::ScopedResourceLanguage english(ResourceLanguage::English);
        QCOMPARE(AfxLoadString(AFX_IDS_IDLEMESSAGE), QStringLiteral("Ready"));
        QVERIFY(!AfxHasString(ID_FILE_MRU_FILE1));
    }
};

QTEST_MAIN(ResourceStringsTest)
#include "ResourceStringsTest.moc"
