/*
 * Builds the main menu as a flat list of rows, each carrying its nesting level, in either
 * language. The File, View and Help popups sit at level 0 and their items at level 1. The Open
 * Template row is followed by the catalogue's own rows one level deeper, so that submenu's content
 * comes from the template catalogue and not from this table.
 */
#include "ResourceTables.h"
#include "TemplateCatalogue.h"
#include "res/resource.h"

namespace {
// TemplatePopup is the Open Template submenu, whose rows the template catalogue supplies.
enum class Row { Command, Separator, Popup, TemplatePopup };
// level is the row's nesting depth, 0 for the top popups; id is 0 for popups and separators.
struct MenuRow {
    int level;
    Row kind;
    const char8_t* english;
    const char8_t* german;
    UINT id;
};

constexpr MenuRow Menu[] = {
    {0, Row::Popup, u8"&File", u8"&Datei", 0},
    {1, Row::Command, u8"&Open...\tCtrl+O", u8"&Öffnen...\tStrg+O", ID_FILE_OPEN},
    {1, Row::Command, u8"Open &URL...\tCtrl+Shift+O", u8"&URL öffnen...\tStrg+Umschalt+O", ID_FILE_OPEN_URL},
    {1, Row::TemplatePopup, u8"Open &Template", u8"&Vorlage öffnen", 0},
    {1, Row::Command, u8"&Close", u8"S&chließen", ID_FILE_CLOSE},
    {1, Row::Separator, u8"", u8"", 0},
    // The placeholder the framework replaces with the recent-file entries.
    {1, Row::Command, u8"Recent File", u8"Zuletzt verwendete Datei", ID_FILE_MRU_FILE1},
    {1, Row::Separator, u8"", u8"", 0},
    {1, Row::Command, u8"E&xit", u8"&Beenden", ID_APP_EXIT},
    {0, Row::Popup, u8"&View", u8"&Ansicht", 0},
    {1, Row::Command, u8"Visio &Toolbar", u8"Visio-&Symbolleiste", ID_VIEW_VIEWER_TOOLBAR},
    {1, Row::Command, u8"&Status Bar", u8"Status&leiste", ID_VIEW_STATUS_BAR},
    {1, Row::Separator, u8"", u8"", 0},
    {1, Row::Command, u8"&Properties...", u8"&Eigenschaften...", ID_VIEW_VIEWER_PROPERTIES},
    {0, Row::Popup, u8"&Help", u8"&Hilfe", 0},
    {1, Row::Command, u8"Visio &Help", u8"Visio-&Hilfe", ID_HELP_VIEWER_HELP},
    {1, Row::Command, u8"About &Visio...", u8"Info zu &Visio...", ID_HELP_VIEWER_ABOUT},
    {1, Row::Separator, u8"", u8"", 0},
    {1, Row::Command, u8"&About...", u8"&Über...", ID_APP_ABOUT},
};

// Both popup kinds fall out of the switch to the one Popup return; the template rows themselves
// are added by MainMenu, not here.
MenuItemKind KindOf(Row kind) {
    switch (kind) {
    case Row::Command:
        return MenuItemKind::Command;
    case Row::Separator:
        return MenuItemKind::Separator;
    case Row::Popup:
    case Row::TemplatePopup:
        break;
    }
    return MenuItemKind::Popup;
}
} // namespace

MenuResource MainMenu(ResourceLanguage language) {
    MenuResource menu;
    for (const MenuRow& row : Menu) {
        const char8_t* text = language == ResourceLanguage::German ? row.german : row.english;
        menu.push_back({row.level, KindOf(row.kind), QString::fromUtf8(text), row.id});
        if (row.kind == Row::TemplatePopup) {
            // With the Open Template row at level 1 the catalogue rows start at level 2 with its
            // group popups, their commands one level deeper.
            const MenuResource templates = TemplateMenuRows(language, row.level + 1);
            menu.insert(menu.end(), templates.begin(), templates.end());
        }
    }
    return menu;
}
