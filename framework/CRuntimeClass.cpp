/*
 * Keeps a registry of run-time classes, filled by the static AfxClassInit objects that
 * IMPLEMENT_DYNAMIC creates. FromName searches it by name, and IsDerivedFrom follows the base
 * links.
 */
#include "CRuntimeClass.h"

#include "CCmdTarget.h"

#include <cstring>
#include <vector>

namespace {
std::vector<const CRuntimeClass*>& registeredClasses() {
    // A function-local static exists before any other file's static registration object uses it,
    // whatever order the files are initialised in.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
} // namespace

AfxClassInit::AfxClassInit(const CRuntimeClass* runtimeClass) {
    registeredClasses().push_back(runtimeClass);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass) {
        if (cls == base) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CCmdTarget> CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    for (const CRuntimeClass* cls : registeredClasses()) {
        if (std::strcmp(cls->m_lpszClassName, className) == 0) {
            return cls;
        }
    }
    return nullptr;
}
