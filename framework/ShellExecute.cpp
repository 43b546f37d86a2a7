/*
 * Opens an address through QDesktopServices, or through a replaceable opener kept in a
 * function-local static when one is set.
 */
#include "ShellExecute.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const QString&)>& handler() {
    static std::function<bool(const QString&)> opener;
    return opener;
}
} // namespace

bool AfxShellOpen(const QString& address) {
    if (handler()) {
        return handler()(address);
    }
    return QDesktopServices::openUrl(QUrl(address));
}

void AfxSetShellOpenHandler(std::function<bool(const QString&)> opener) {
    handler() = std::move(opener);
}
