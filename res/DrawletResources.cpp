/*
 * Assembles one resource set per language and registers both, together with the shared
 * accelerators, toolbar and icon, with the framework.
 */
#include "DrawletResources.h"

#include "ResourceTables.h"
#include "TemplateCatalogue.h"
#include "res/resource.h"

#include <QtCore/qglobal.h>

// emplace leaves an existing id untouched, so if a table lists an id twice its first text wins.
std::map<UINT, QString> StringMap(std::span<const StringRow> rows) {
    std::map<UINT, QString> strings;
    for (const StringRow& row : rows)
        strings.emplace(row.id, QString::fromUtf8(row.text));
    return strings;
}

namespace {
// The template strings are added after the table's, and AddTemplateStrings assigns, so for a
// shared id the catalogue's text replaces the table's.
ResourceSet LanguageSet(ResourceLanguage language, std::map<UINT, QString> strings) {
    ResourceSet set;
    set.strings = std::move(strings);
    AddTemplateStrings(set.strings, language);
    set.menus.emplace(IDR_MAINFRAME, MainMenu(language));
    set.dialogs.emplace(IDD_ABOUTBOX, AboutDialog(language));
    set.dialogs.emplace(IDD_OPEN_URL, OpenUrlDialog(language));
    return set;
}
} // namespace

void RegisterDrawletResources() {
    // The images live in a static library, whose resource initialiser nothing else would pull in.
    Q_INIT_RESOURCE(res);
    AfxAddResourceSet(ResourceLanguage::English, LanguageSet(ResourceLanguage::English, EnglishStrings()));
    AfxAddResourceSet(ResourceLanguage::German, LanguageSet(ResourceLanguage::German, GermanStrings()));
    AfxAddAccelerators(IDR_MAINFRAME, MainAccelerators());
    AfxAddToolbar(IDR_MAINFRAME, MainToolbar());
    // The path names a file in the resource set up by Q_INIT_RESOURCE above.
    AfxAddIcon(IDR_MAINFRAME, QStringLiteral(":/drawlet/drawlet.svg"));
}
