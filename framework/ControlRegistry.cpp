/*
 * Keeps control factories by class identifier in one process-wide map, normalizing each identifier
 * so lookups ignore case and surrounding spaces.
 */
#include "DispatchControl.h"

#include <map>

namespace {
std::map<QString, ControlFactory>& registry() {
    static std::map<QString, ControlFactory> classes;
    return classes;
}
QString key(const QString& clsid) {
    // " {ab-1} " and "{AB-1}" both become "{AB-1}".
    return clsid.trimmed().toUpper();
}
} // namespace

void AfxRegisterControlClass(const QString& clsid, ControlFactory factory) {
    registry()[key(clsid)] = std::move(factory);
}

void AfxUnregisterControlClass(const QString& clsid) {
    registry().erase(key(clsid));
}

ControlFactory AfxFindControlClass(const QString& clsid) {
    const auto it = registry().find(key(clsid));
    // An empty factory means none is registered.
    return it == registry().end() ? ControlFactory{} : it->second;
}
