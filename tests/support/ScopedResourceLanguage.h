#pragma once
// Chooses the program's resource language for as long as the object lives, and gives back the one
// in use before on every way out of the test, so a failed check leaves no German behind.

#include "framework/Resources.h"

namespace test {

class ScopedResourceLanguage {
public:
    explicit ScopedResourceLanguage(ResourceLanguage language);
    ~ScopedResourceLanguage();
    ScopedResourceLanguage(const ScopedResourceLanguage&) = delete;
    ScopedResourceLanguage& operator=(const ScopedResourceLanguage&) = delete;

private:
    ResourceLanguage m_previous;
};

} // namespace test
