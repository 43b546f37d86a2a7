/*
 * Holds the template catalogue behind the Open Template submenu and turns it into menu rows and
 * strings. Each entry names a group, its menu text and prompt in English and German, a file name,
 * a folder for German, a command id and a string id. TemplateMenuRows walks the table in order and
 * opens a group's submenu whenever an entry's chain of groups leaves the previous entry's, so
 * entries of one group must stay next to each other or the submenu appears twice.
 * AddTemplateStrings puts each entry's relative path under its string id and its prompt under its
 * command id.
 */
#include "TemplateCatalogue.h"

#include <vector>

namespace {

// The template submenus; Azure and AWS sit at the end of Software and database.
constexpr TemplateGroup General{u8"General", u8"Allgemein", nullptr};
// A null parent puts the group directly inside the Open Template submenu.
constexpr TemplateGroup Flowcharts{u8"Flowcharts", u8"Flussdiagramme", nullptr};
constexpr TemplateGroup Networks{u8"Networks", u8"Netzwerke", nullptr};
constexpr TemplateGroup FloorPlans{u8"Floor plans", u8"Grundrisse", nullptr};
// Azure and Aws take this group's address as their parent, so it has to be declared before them.
constexpr TemplateGroup SoftwareAndDatabase{u8"Software and database", u8"Software und Datenbank", nullptr};
// GroupChain follows this parent, so Azure entries become a submenu inside Software and database,
// one level deeper.
constexpr TemplateGroup Azure{u8"Azure", u8"Azure", &SoftwareAndDatabase};
constexpr TemplateGroup Aws{u8"AWS", u8"AWS", &SoftwareAndDatabase};
// Schedules follows the Aws entries in the table, so it shares no group with them and starts a new
// submenu at the top level.
constexpr TemplateGroup Schedules{u8"Schedules", u8"Zeitpläne", nullptr};
constexpr TemplateGroup Business{u8"Business", u8"Geschäft", nullptr};
// Engineering entries come last in the table, so its submenu ends the Open Template submenu.
constexpr TemplateGroup Engineering{u8"Engineering", u8"Ingenieurwesen", nullptr};

// Prompts without a closing full stop (32811, 32812, 32815, 32816, 32819, 32824-32830) are so in
// both languages; 32836 is English in the German table too.
constexpr TemplateEntry Catalogue[] = {
    {32800, 2000, &General, u8"Computer block diagram", u8"Computerblockdiagramm", u8"tf16403437.vsdx",
     u8"de-de", u8"A block diagram template for a block diagram of a computer.",
     u8"Eine Blockdiagrammvorlage für ein Blockdiagramm eines Computers."},
    {32801, 2001, &General, u8"Property buying flow", u8"Immobilienkauffluss", u8"tf16403429.vsdx", u8"de-de",
     u8"A flowchart of the steps of buying a property.",
     u8"Ein Flussdiagramm der Schritte beim Kauf einer Immobilie."},
    {32802, 2002, &Flowcharts, u8"Basic flowchart", u8"Einfaches Flussdiagramm", u8"tf11712902.vstx",
     u8"en-us", u8"A basic flowchart with the standard shapes for steps and decisions.",
     u8"Ein einfaches Flussdiagramm mit den Standardformen für Schritte und Entscheidungen."},
    {32803, 2003, &Flowcharts, u8"Cross-functional flowchart", u8"Funktionsübergreifendes Flussdiagramm",
     u8"tf56636647.vstx", u8"en-us",
     u8"A flowchart that shows a process across the departments taking part in it.",
     u8"Ein Flussdiagramm, das einen Prozess über die beteiligten Abteilungen hinweg zeigt."},
    {32804, 2004, &Flowcharts, u8"BPMN cross-functional flowchart",
     u8"Funktionsübergreifendes BPMN-Flussdiagramm", u8"tf16393606.vstx", u8"en-us",
     u8"A cross-functional flowchart in BPMN notation. It shows who carries out each step of a business "
     u8"process.",
     u8"Ein funktionsübergreifendes Flussdiagramm in BPMN-Notation. Es zeigt, wer welchen Schritt eines "
     u8"Geschäftsprozesses ausführt."},
    {32805, 2005, &Networks, u8"Basic home network", u8"Einfaches Heimnetzwerk", u8"tf78855695.vstx",
     u8"en-us", u8"A diagram of a basic home network with its devices and connections.",
     u8"Ein Diagramm eines einfachen Heimnetzwerks mit seinen Geräten und Verbindungen."},
    {32806, 2006, &Networks, u8"Office network plan", u8"Büro-Netzwerkplan", u8"tf16403889.vsdx", u8"de-de",
     u8"A plan of the network of an office, from the internet connection to the workstations.",
     u8"Ein Plan des Netzwerks eines Büros, vom Internetanschluss bis zu den Arbeitsplätzen."},
    {32807, 2007, &Networks, u8"Star network diagram", u8"Sternnetzwerkdiagramm", u8"tf16403888.vsdx",
     u8"de-de", u8"A network diagram with the devices connected in a star around a central hub.",
     u8"Ein Netzwerkdiagramm, in dem die Geräte sternförmig an einen zentralen Knoten angeschlossen sind."},
    {32808, 2008, &Networks, u8"Detailed network", u8"Detailliertes Netzwerk", u8"tf33958593.vstx", u8"en-us",
     u8"A detailed diagram of a network with its servers, clients and network devices.",
     u8"Ein detailliertes Diagramm eines Netzwerks mit Servern, Clients und Netzwerkgeräten."},
    {32809, 2009, &Networks, u8"Ethernet LAN diagram", u8"Ethernet-LAN-Diagramm", u8"tf16393633.vstx",
     u8"en-us", u8"A diagram of a local area network connected by Ethernet.",
     u8"Ein Diagramm eines lokalen Netzwerks mit Ethernet-Verbindungen."},
    {32810, 2010, &FloorPlans, u8"Floor plan", u8"Grundriss", u8"tf16393871.vstx", u8"en-us",
     u8"A floor plan of the rooms, walls and doors of a building.",
     u8"Ein Grundriss der Räume, Wände und Türen eines Gebäudes."},
    {32811, 2011, &FloorPlans, u8"Social-distancing floor plan, U.S.", u8"Social-Distancing Grundriss, USA",
     u8"tf33393545.vstx", u8"en-us",
     u8"A floor plan of an office laid out for social distancing, in US units",
     u8"Ein Grundriss eines Büros mit Abstandsregeln, in US-Maßeinheiten"},
    {32812, 2012, &FloorPlans, u8"Social-distancing floor plan, Metric",
     u8"Social-Distancing Grundriss, Metric", u8"tf12087500.vstx", u8"en-us",
     u8"A floor plan of an office laid out for social distancing, in metric units",
     u8"Ein Grundriss eines Büros mit Abstandsregeln, in metrischen Maßeinheiten"},
    {32814, 2014, &SoftwareAndDatabase, u8"SDLC waterfall process", u8"SDLC-Wasserfallprozess",
     u8"tf16403474.vsdx", u8"de-de",
     u8"A diagram of the phases of the waterfall model of software development.",
     u8"Ein Diagramm der Phasen des Wasserfallmodells der Softwareentwicklung."},
    {32815, 2015, &SoftwareAndDatabase, u8"UML class with interface", u8"UML-Klasse mit Schnittstelle",
     u8"tf56596082.vstx", u8"en-us", u8"A UML class diagram of a class that implements an interface",
     u8"Ein UML-Klassendiagramm einer Klasse, die eine Schnittstelle implementiert"},
    {32816, 2016, &SoftwareAndDatabase, u8"Basic UML sequence", u8"Einfache UML-Sequenz", u8"tf44565379.vstx",
     u8"en-us", u8"A basic UML sequence diagram of the messages between objects",
     u8"Ein einfaches UML-Sequenzdiagramm der Nachrichten zwischen Objekten"},
    {32817, 2017, &SoftwareAndDatabase, u8"Basic UML use case", u8"Standard-UML-Use Case",
     u8"tf11670301.vstx", u8"en-us",
     u8"A basic UML use case diagram of the actors and use cases of a system.",
     u8"Ein einfaches UML-Use-Case-Diagramm der Akteure und Anwendungsfälle eines Systems."},
    {32818, 2018, &SoftwareAndDatabase, u8"Basic UML communication", u8"Einfache UML-Kommunikation",
     u8"tf22725921.vsdx", u8"de-de",
     u8"A basic UML communication diagram of objects and the messages they exchange.",
     u8"Ein einfaches UML-Kommunikationsdiagramm von Objekten und den Nachrichten, die sie austauschen."},
    {32819, 2019, &SoftwareAndDatabase, u8"Basic UML component", u8"Einfache UML-Komponente",
     u8"tf33765020.vsdx", u8"de-de",
     u8"A basic UML component diagram of the parts of a system and their interfaces",
     u8"Ein einfaches UML-Komponentendiagramm der Teile eines Systems und ihrer Schnittstellen"},
    {32820, 2020, &SoftwareAndDatabase, u8"Login-registry activity", u8"Anmelderegistrierungsaktivität",
     u8"tf56142499.vsdx", u8"de-de",
     u8"A UML activity diagram of signing in to and registering with a system.",
     u8"Ein UML-Aktivitätsdiagramm der Anmeldung und Registrierung bei einem System."},
    {32821, 2021, &SoftwareAndDatabase, u8"Basic UML deployment", u8"Einfache UML-Bereitstellung",
     u8"tf22667440.vsdx", u8"de-de", u8"A basic UML deployment diagram of software on its hardware nodes.",
     u8"Ein einfaches UML-Bereitstellungsdiagramm von Software auf ihren Hardwareknoten."},
    {32822, 2022, &SoftwareAndDatabase, u8"UML state: ATM", u8"UML-Zustand: ATM", u8"tf11406762.vsdx",
     u8"de-de", u8"A UML state diagram of an automated teller machine.",
     u8"Ein UML-Zustandsdiagramm eines Geldautomaten."},
    {32823, 2023, &SoftwareAndDatabase, u8"UML database for employees", u8"UML-Datenbank für Mitarbeiter",
     u8"tf33998165.vsdx", u8"de-de",
     u8"A UML database diagram of the tables that hold the employees of a company.",
     u8"Ein UML-Datenbankdiagramm der Tabellen für die Mitarbeiter eines Unternehmens."},
    {32824, 2024, &SoftwareAndDatabase, u8"Bank Account database", u8"Bankkontodatenbank",
     u8"tf22876660.vsdx", u8"de-de",
     u8"A database diagram of the accounts, customers and transactions of a bank",
     u8"Ein Datenbankdiagramm der Konten, Kunden und Buchungen einer Bank"},
    {32825, 2025, &Azure, u8"Jenkins Server on Azure", u8"Jenkins Server in Azure", u8"tf66956692.vsdx",
     u8"de-de", u8"An architecture diagram of a Jenkins server running on Azure",
     u8"Ein Architekturdiagramm eines Jenkins-Servers, der in Azure läuft"},
    {32826, 2026, &Azure, u8"On-prem AD domains with Azure AD", u8"On-Prem AD-Domänen mit Azure AD",
     u8"tf11735520.vsdx", u8"de-de", u8"An architecture diagram of on-premises AD domains joined to Azure AD",
     u8"Ein Architekturdiagramm lokaler AD-Domänen, die mit Azure AD verbunden sind"},
    {32827, 2027, &Azure, u8"Dev-Test deployment for PaaS", u8"Dev-Test Bereitstellung für PaaS",
     u8"tf56120631.vsdx", u8"de-de",
     u8"An architecture diagram of a development and test environment for PaaS on Azure",
     u8"Ein Architekturdiagramm einer Entwicklungs- und Testumgebung für PaaS in Azure"},
    {32828, 2028, &Aws, u8"Chef Automate Architecture on AWS", u8"Chef Automate Architecture on AWS",
     u8"tf22747140.vsdx", u8"en-us", u8"An architecture diagram of Chef Automate on AWS",
     u8"Ein Architekturdiagramm von Chef Automate in AWS"},
    {32829, 2029, &Aws, u8"Git to S3 Webhooks", u8"Git zu S3 Webhooks", u8"tf44960194.vsdx", u8"en-us",
     u8"An architecture diagram of webhooks that copy Git repositories to S3",
     u8"Ein Architekturdiagramm von Webhooks, die Git-Repositorys nach S3 kopieren"},
    {32830, 2030, &Aws, u8"SAP", u8"SAP mit SIOS", u8"tf56005033.vsdx", u8"en-us",
     u8"An architecture diagram of SAP on AWS with SIOS clustering",
     u8"Ein Architekturdiagramm von SAP in AWS mit SIOS-Clustering"},
    {32831, 2031, &Schedules, u8"Expanded block timeline", u8"Zeitachse für erweiterten Block",
     u8"tf55727920.vstx", u8"en-us",
     u8"A timeline with an expanded block for one phase in detail. It shows the milestones of a project over "
     u8"time.",
     u8"Eine Zeitachse mit einem erweiterten Block für eine Phase im Detail. Sie zeigt die Meilensteine "
     u8"eines Projekts im Zeitverlauf."},
    {32832, 2032, &Business, u8"Organizational chart", u8"Unternehmensstruktur", u8"tf33878858.vstx",
     u8"en-us", u8"An organizational chart of the departments and staff of a company.",
     u8"Ein Organigramm der Abteilungen und Mitarbeiter eines Unternehmens."},
    {32833, 2033, &Business, u8"Hierarchical organization chart", u8"Hierarchisches Organigramm",
     u8"tf16393630.vstx", u8"en-us",
     u8"A hierarchical organization chart. It shows the reporting lines from the head of a company down.",
     u8"Ein hierarchisches Organigramm. Es zeigt die Berichtswege von der Unternehmensspitze abwärts."},
    {32834, 2034, &Business, u8"Basic auditing", u8"Grundlegende Überwachung", u8"tf78098178.vstx", u8"en-us",
     u8"A basic flowchart of an auditing process.", u8"Ein einfaches Flussdiagramm eines Prüfungsprozesses."},
    {32835, 2035, &Business, u8"Credit approval process", u8"Genehmigungsprozess für Kreditwürdigkeit",
     u8"tf16403552.vsdx", u8"de-de", u8"A flowchart of the process of approving a credit application.",
     u8"Ein Flussdiagramm des Genehmigungsprozesses für einen Kreditantrag."},
    {32836, 2036, &Business, u8"HR Management System", u8"Personalverwaltungssystem", u8"tf66758849.vsdx",
     u8"de-de", u8"Crow's foot diagram of a Human Resources management system.",
     u8"Crow's foot diagram of a Human Resources management system."},
    {32837, 2037, &Business, u8"Inventory management", u8"Bestandsverwaltung", u8"tf33862015.vsdx", u8"de-de",
     u8"Crow's foot diagram of an Inventory management system.",
     u8"Crow's foot diagram of a Inventory management system."},
    {32838, 2038, &Business, u8"Construction management", u8"Baumanagement", u8"tf45362171.vsdx", u8"de-de",
     u8"A diagram of the processes of managing a construction project.",
     u8"Ein Diagramm der Abläufe bei der Leitung eines Bauprojekts."},
    {32839, 2039, &Business, u8"Theater booking process", u8"Theaterbuchungsprozess", u8"tf04165247.vstx",
     u8"en-us", u8"A flowchart of the process of booking theater tickets.",
     u8"Ein Flussdiagramm des Buchungsprozesses für Theaterkarten."},
    {32840, 2040, &Business, u8"Marketing mix", u8"Marketingmix", u8"tf16403445.vsdx", u8"de-de",
     u8"A diagram of the marketing mix of product, price, place and promotion.",
     u8"Ein Diagramm des Marketingmix aus Produkt, Preis, Vertrieb und Werbung."},
    {32841, 2041, &Engineering, u8"Basic electrical", u8"Grundlegende elektrik", u8"tf89278354.vstx",
     u8"en-us", u8"A basic electrical diagram with the symbols of electric circuits.",
     u8"Ein einfacher Schaltplan mit den Symbolen elektrischer Schaltkreise."},
    {32842, 2042, &Engineering, u8"SDL game process", u8"SDL-Spielprozess", u8"tf16403432.vsdx", u8"de-de",
     u8"An SDL diagram of the process of a game.", u8"Ein SDL-Diagramm des Ablaufs eines Spiels."},
};

// Only German picks the German texts; every other language gets the English ones.
bool IsGerman(ResourceLanguage language) {
    return language == ResourceLanguage::German;
}

// The submenus a row sits in, outermost first.
std::vector<const TemplateGroup*> GroupChain(const TemplateGroup* group) {
    // Walking up the parents and inserting at the front gives the outermost group first: Azure
    // yields Software and database, then Azure; a null group yields an empty chain.
    std::vector<const TemplateGroup*> chain;
    for (; group; group = group->parent)
        chain.insert(chain.begin(), group);
    return chain;
}

} // namespace

// The span views the namespace-scope table, which lives for the whole program, in its declared
// order.
std::span<const TemplateEntry> TemplateCatalogue() {
    return Catalogue;
}

// The texts are UTF-8 literals, so fromUtf8 keeps umlauts such as the one in Zeitpläne.
QString TemplateGroupName(const TemplateGroup& group, ResourceLanguage language) {
    return QString::fromUtf8(IsGerman(language) ? group.german : group.english);
}

QString TemplateMenuText(const TemplateEntry& entry, ResourceLanguage language) {
    return QString::fromUtf8(IsGerman(language) ? entry.germanText : entry.englishText);
}

// German paths use the entry's own folder, English ones always en-us; the first entry gives
// de-de/tf16403437.vsdx in German and en-us/tf16403437.vsdx in English.
QString TemplatePath(const TemplateEntry& entry, ResourceLanguage language) {
    const QString folder =
        IsGerman(language) ? QString::fromUtf8(entry.germanFolder) : QStringLiteral("en-us");
    // The path is relative and joined with a forward slash on every platform.
    return folder + u'/' + QString::fromUtf8(entry.fileName);
}

QString TemplatePrompt(const TemplateEntry& entry, ResourceLanguage language) {
    return QString::fromUtf8(IsGerman(language) ? entry.germanPrompt : entry.englishPrompt);
}

// Each group becomes a popup at level plus its depth in the chain, and each entry a command one
// level below its innermost group. Nothing marks the end of a submenu; only the levels of the
// following rows differ.
MenuResource TemplateMenuRows(ResourceLanguage language, int level) {
    MenuResource rows;
    std::vector<const TemplateGroup*> open; // the submenus the previous row sits in
    for (const TemplateEntry& entry : Catalogue) {
        // Called with level 2, the first General entry finds nothing open, so it adds a General
        // popup at 2 and its command at 3; the second General entry shares that group and adds
        // only its command.
        std::vector<const TemplateGroup*> chain = GroupChain(entry.group);
        // Length of the leading part the two chains have in common; 0 when either is empty.
        std::size_t shared = 0;
        // Groups match by address, not by name, and the count stops at the first depth where the
        // chains differ.
        while (shared < open.size() && shared < chain.size() && open[shared] == chain[shared])
            ++shared;
        // Only the groups below the shared part get popups: going from a Software and database
        // entry to an Azure one adds just the Azure popup at level plus 1, and a new top-level
        // group shares nothing and starts again at level.
        for (std::size_t depth = shared; depth < chain.size(); ++depth)
            rows.push_back(
                {level + int(depth), MenuItemKind::Popup, TemplateGroupName(*chain[depth], language), 0});
        // The entry's command id is the menu item's id, the same id AddTemplateStrings gives the
        // prompt to.
        rows.push_back({level + int(chain.size()), MenuItemKind::Command, TemplateMenuText(entry, language),
                        entry.command});
        // The chain becomes what the next entry is compared with; it is not read again here, so
        // moving it is enough.
        open = std::move(chain);
    }
    // Rows come in table order, so the submenu lists the entries in the order of Catalogue.
    return rows;
}

// Assignment, not emplace, so these texts replace any a language table already holds under the
// same ids; LanguageSet calls this after filling the table.
void AddTemplateStrings(std::map<UINT, QString>& strings, ResourceLanguage language) {
    for (const TemplateEntry& entry : Catalogue) {
        // If two entries shared a string id, the later entry's path would be the one kept.
        strings[entry.string] = TemplatePath(entry, language);
        // The command id carries the prompt, so a menu item and its prompt share one id.
        strings[entry.command] = TemplatePrompt(entry, language);
    }
}
