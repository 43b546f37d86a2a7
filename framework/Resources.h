#pragma once
// The program's resources as data: string tables, menus and dialog templates in one set per language,
// and the accelerator tables, toolbars and icons that serve every language. The program registers its
// sets at start; the framework loads from the set of the active language.

#include "AfxTypes.h"

#include <QIcon>
#include <QKeyCombination>
#include <QLocale>
#include <QString>
#include <map>
#include <vector>

enum class ResourceLanguage { German = 1031, English = 1033 };

// One row of a menu template. A Popup row opens a submenu that holds the rows after it with a deeper
// level, up to the next row of its own level or less.
enum class MenuItemKind { Command, Separator, Popup };
struct MenuItemResource {
    int level; // 0 for the entries of the menu bar
    MenuItemKind kind;
    QString text; // "&" marks the mnemonic, "\t" starts the shortcut text
    UINT id;      // 0 for separators and popups
};
using MenuResource = std::vector<MenuItemResource>;

// Dialog templates, positioned in dialog units of the template's font.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;

enum class DialogControlKind { Static, Icon, Edit, PushButton, DefPushButton, SysLink };
struct DialogControlResource {
    DialogControlKind kind;
    int id; // -1 for controls the program never addresses
    int x, y, cx, cy;
    QString text; // static text, button caption, icon resource number as text, or link markup
    DWORD style;  // extra styles: WS_TABSTOP, WS_GROUP, WS_BORDER, ES_AUTOHSCROLL, SS_NOPREFIX
};
struct DialogResource {
    int cx, cy;
    QString caption;
    QString fontName;
    int pointSize;
    DWORD style;
    std::vector<DialogControlResource> controls;
};

struct ResourceSet {
    std::map<UINT, QString> strings;
    std::map<UINT, MenuResource> menus;
    std::map<UINT, DialogResource> dialogs;
};

struct AcceleratorResource {
    QKeyCombination keys;
    UINT command;
};
struct ToolbarResource {
    int buttonWidth, buttonHeight;
    std::vector<UINT> buttons; // ID_SEPARATOR for a gap
    QString imagePath;         // the button image strip, one image per non-separator button
};

// Registration, done once by the program before InitInstance (and by tests).
void AfxAddResourceSet(ResourceLanguage language, ResourceSet set);
void AfxAddAccelerators(UINT id, std::vector<AcceleratorResource> table);
void AfxAddToolbar(UINT id, ToolbarResource toolbar);
void AfxAddIcon(UINT id, QString path);

// The language whose set is in use: German for a German user interface, English otherwise, unless
// a test chose one.
ResourceLanguage AfxGetResourceLanguage();
void AfxSetResourceLanguage(ResourceLanguage language);
ResourceLanguage AfxSystemResourceLanguage();
// The active resource language as a locale, so parts that translate with Qt's translation system
// (hosted controls) follow the same choice as the string tables.
QLocale AfxGetUserInterfaceLocale();

// Lookups in the active set; a missing string is empty and missing tables are null.
QString AfxLoadString(UINT id);
bool AfxHasString(UINT id);
const ResourceSet* AfxResourceSet(ResourceLanguage language);
const MenuResource* AfxFindMenu(UINT id);
const DialogResource* AfxFindDialog(UINT id);
const std::vector<AcceleratorResource>* AfxFindAccelerators(UINT id);
const ToolbarResource* AfxFindToolbar(UINT id);
QIcon AfxLoadIcon(UINT id);
