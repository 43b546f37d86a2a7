#pragma once
// Makes the desktop's privacy setting for recent files say `allowed` for as long as the object
// lives. The framework cannot tell the lookup it replaces, so on every way out the tests' own
// setting (recent files allowed, as PrepareProgram chooses) comes back.

namespace test {

class ScopedRecentDocumentsPolicy {
public:
    explicit ScopedRecentDocumentsPolicy(bool allowed);
    ~ScopedRecentDocumentsPolicy();
    ScopedRecentDocumentsPolicy(const ScopedRecentDocumentsPolicy&) = delete;
    ScopedRecentDocumentsPolicy& operator=(const ScopedRecentDocumentsPolicy&) = delete;
};

} // namespace test
