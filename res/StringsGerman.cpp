/*
 * Maps the German string ids to texts: the same ids as the English table, the application title
 * from the shared name, translated idle, filter, title and prompt texts, while the three indicator
 * texts stay as in English. Several command texts hold a second part after a line break. The
 * template strings are added later from the catalogue.
 */
#include "DrawletIdentity.h"
#include "ResourceTables.h"
#include "res/resource.h"

namespace {
// Rows follow the English table's order, one for each of its ids.
constexpr StringRow German[] = {
    {AFX_IDS_APP_TITLE, u8"" DRAWLET_NAME},
    {IDR_MAINFRAME, u8"" DRAWLET_NAME},
    {AFX_IDS_IDLEMESSAGE, u8"Bereit"},
    {ID_INDICATOR_CAPS, u8"CAP"},
    {ID_INDICATOR_NUM, u8"NUM"},
    {ID_INDICATOR_SCRL, u8"SCRL"},
    {IDP_OLE_INIT_FAILED,
     u8"OLE-Initialisierungsfehler.  Stellen Sie sicher, dass die OLE-Bibliotheken in der "
     u8"richtigen Version vorliegen."},
    {IDS_OPEN_FILE_FILTER, u8"Visio-Dateien|*.vsd;*.vsdx;*.vst;*.vstx|Alle Dateien|*.*||"},
    {IDS_OPEN_FILE_TITLE, u8"Visio-Datei öffnen"},
    {ID_FILE_OPEN, u8"Öffnet ein lokales Dokument.\nÖffnen"},
    {ID_FILE_OPEN_URL, u8"Öffnet ein Dokument von einer URL.\nÖffnen URL"},
    {ID_FILE_CLOSE, u8"Schließt das aktive Dokument.\nSchließen"},
    {ID_APP_EXIT, u8"Beendet die Anwendung.\nBeenden"},
    {ID_VIEW_VIEWER_TOOLBAR, u8"Blendet die Visio-Symbolleiste ein oder aus.\nSymbolleiste"},
    {ID_VIEW_STATUS_BAR, u8"Blendet die Statusleiste ein oder aus.\nStatusleiste ein- oder ausblenden"},
    {ID_VIEW_VIEWER_PROPERTIES,
     u8"Zeigt die Dialogbox für Visio Eigenschaften and Einstellungen an.\nVisio-Eigenschaften"},
    {ID_HELP_VIEWER_HELP, u8"Zeigt Hilfe für Microsoft Visio Viewer an."},
    {ID_HELP_VIEWER_ABOUT,
     u8"Zeigt Programm-, Versions- und Copyrightinformationen für Microsoft Visio Viewer "
     u8"an.\nInfo zu Microsoft Visio Viewer"},
    {ID_APP_ABOUT, u8"Zeigt Programm-, Versions- und Copyrightinformationen an.\nInfo"},
    {IDS_SC_SIZE, u8"Ändert die Fenstergröße."},
    {IDS_SC_MOVE, u8"Ändert die Position des Fensters."},
    {IDS_SC_MINIMIZE, u8"Minimiert das Fenster."},
    {IDS_SC_MAXIMIZE, u8"Maximiert das Fenster."},
    {IDS_SC_CLOSE, u8"Schließt das aktive Fenster."},
    {IDS_SC_RESTORE, u8"Stellt die ursprüngliche Fenstergröße wieder her."},
};
} // namespace

// Every id from ID_FILE_MRU_FILE1 through ID_FILE_MRU_FILE16 gets the prompt, so the loop relies
// on those ids forming one ascending run; assignment replaces any text the table gave them.
std::map<UINT, QString> GermanStrings() {
    std::map<UINT, QString> strings = StringMap(German);
    // Only the German set prompts the recent-file items, all with the same text.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        strings[id] = QString::fromUtf8(u8"Öffnet das Dokument.");
    return strings;
}
