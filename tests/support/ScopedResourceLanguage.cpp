/*
 * Remembers the current resource language, sets the given one, and restores the remembered one on
 * destruction.
 */
#include "ScopedResourceLanguage.h"

namespace test {

ScopedResourceLanguage::ScopedResourceLanguage(ResourceLanguage language)
    : m_previous(AfxGetResourceLanguage()) {
    AfxSetResourceLanguage(language);
}

ScopedResourceLanguage::~ScopedResourceLanguage() {
    AfxSetResourceLanguage(m_previous);
}

} // namespace test
