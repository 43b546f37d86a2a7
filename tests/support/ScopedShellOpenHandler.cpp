/*
 * Installs the given handler for opening addresses, and installs an empty one on destruction.
 */
#include "ScopedShellOpenHandler.h"

#include "framework/ShellExecute.h"

namespace test {

ScopedShellOpenHandler::ScopedShellOpenHandler(std::function<bool(const QString&)> handler) {
    AfxSetShellOpenHandler(std::move(handler));
}

ScopedShellOpenHandler::~ScopedShellOpenHandler() {
    AfxSetShellOpenHandler({});
}

} // namespace test
