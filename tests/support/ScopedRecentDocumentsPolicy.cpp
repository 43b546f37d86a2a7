/*
 * Sets the recent-files answer to `allowed` for the object's life, and to true afterwards.
 */
#include "ScopedRecentDocumentsPolicy.h"

#include "framework/RecentDocuments.h"

namespace test {

ScopedRecentDocumentsPolicy::ScopedRecentDocumentsPolicy(bool allowed) {
    AfxSetRecentDocumentsPolicy([allowed] { return allowed; });
}

ScopedRecentDocumentsPolicy::~ScopedRecentDocumentsPolicy() {
    AfxSetRecentDocumentsPolicy([] { return true; });
}

} // namespace test
