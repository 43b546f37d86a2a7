/*
 * Holds every registered resource in one process-wide static: per-language sets of strings, menus
 * and dialogs, plus accelerators, toolbars and icon paths shared by all languages. Registering
 * under a key that already exists replaces the earlier entry. Lookups use the active language,
 * which is the chosen one or else is derived from the system locale on each call. They return
 * pointers into the store that stay valid until the same key is registered again.
 */
#include "Resources.h"

#include <QLocale>
#include <optional>

namespace {
struct ResourceModule {
    std::map<ResourceLanguage, ResourceSet> sets;
    std::map<UINT, std::vector<AcceleratorResource>> accelerators;
    std::map<UINT, ToolbarResource> toolbars;
    std::map<UINT, QString> icons;
    // Stays empty until AfxSetResourceLanguage is called; no call clears it again.
    std::optional<ResourceLanguage> chosen;
};
ResourceModule& module() {
    static ResourceModule resources;
    return resources;
}
// Returns a pointer to the mapped value or null, keeping the map's constness; it serves both
// language and id keys.
template <class Map, class Key> auto* find(Map& map, Key id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

void AfxAddResourceSet(ResourceLanguage language, ResourceSet set) {
    module().sets[language] = std::move(set);
}
void AfxAddAccelerators(UINT id, std::vector<AcceleratorResource> table) {
    module().accelerators[id] = std::move(table);
}
void AfxAddToolbar(UINT id, ToolbarResource toolbar) {
    module().toolbars[id] = std::move(toolbar);
}
void AfxAddIcon(UINT id, QString path) {
    module().icons[id] = std::move(path);
}

ResourceLanguage AfxSystemResourceLanguage() {
    // Every system language other than German, French for example, maps to English.
    return QLocale::system().language() == QLocale::German ? ResourceLanguage::German
                                                           : ResourceLanguage::English;
}
ResourceLanguage AfxGetResourceLanguage() {
    // While no language has been chosen, the system locale is read on every call.
    return module().chosen.value_or(AfxSystemResourceLanguage());
}
void AfxSetResourceLanguage(ResourceLanguage language) {
    module().chosen = language;
}
QLocale AfxGetUserInterfaceLocale() {
    return QLocale(AfxGetResourceLanguage() == ResourceLanguage::German ? QLocale::German : QLocale::English);
}

const ResourceSet* AfxResourceSet(ResourceLanguage language) {
    return find(module().sets, language);
}

QString AfxLoadString(UINT id) {
    const ResourceSet* set = AfxResourceSet(AfxGetResourceLanguage());
    // A missing set for the active language gives an empty string, as does a missing id; there is
    // no fallback to the other language.
    const QString* text = set ? find(set->strings, id) : nullptr;
    return text ? *text : QString();
}

bool AfxHasString(UINT id) {
    const ResourceSet* set = AfxResourceSet(AfxGetResourceLanguage());
    return set && set->strings.count(id) != 0;
}

const MenuResource* AfxFindMenu(UINT id) {
    const ResourceSet* set = AfxResourceSet(AfxGetResourceLanguage());
    return set ? find(set->menus, id) : nullptr;
}

const DialogResource* AfxFindDialog(UINT id) {
    const ResourceSet* set = AfxResourceSet(AfxGetResourceLanguage());
    return set ? find(set->dialogs, id) : nullptr;
}

const std::vector<AcceleratorResource>* AfxFindAccelerators(UINT id) {
    return find(module().accelerators, id);
}
const ToolbarResource* AfxFindToolbar(UINT id) {
    return find(module().toolbars, id);
}

QIcon AfxLoadIcon(UINT id) {
    const QString* path = find(module().icons, id);
    // An unregistered id gives a null QIcon.
    return path ? QIcon(*path) : QIcon();
}
