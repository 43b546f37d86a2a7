#pragma once
// Takes the desktop's opening of addresses for as long as the object lives, so no test starts a
// browser, and gives it back to the desktop on every way out of the test.

#include <QString>
#include <functional>

namespace test {

class ScopedShellOpenHandler {
public:
    explicit ScopedShellOpenHandler(std::function<bool(const QString&)> handler);
    ~ScopedShellOpenHandler();
    ScopedShellOpenHandler(const ScopedShellOpenHandler&) = delete;
    ScopedShellOpenHandler& operator=(const ScopedShellOpenHandler&) = delete;
};

} // namespace test
