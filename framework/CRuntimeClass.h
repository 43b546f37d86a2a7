#pragma once
// Run-time class information: a class's name and base, and for dynamically creatable classes a way
// to make an object of the class from its name alone.

#include <memory>

class CCmdTarget;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    std::unique_ptr<CCmdTarget> (*m_pfnCreateObject)(); // null unless dynamically creatable

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // A new object of the class, or null when the class is not dynamically creatable.
    std::unique_ptr<CCmdTarget> CreateObject() const;
    // The class registered under `className`, or null.
    static const CRuntimeClass* FromName(const char* className);
};

// Registers a class so FromName finds it; used by IMPLEMENT_DYNAMIC.
struct AfxClassInit {
    explicit AfxClassInit(const CRuntimeClass* runtimeClass);
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

#define DECLARE_DYNAMIC(theClass)                                                                            \
public:                                                                                                      \
    static const CRuntimeClass* GetThisClass();                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass)                                                                          \
    DECLARE_DYNAMIC(theClass)                                                                                \
    static std::unique_ptr<CCmdTarget> CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, create)                                              \
    const CRuntimeClass* theClass::GetThisClass() {                                                          \
        static const CRuntimeClass runtimeClass{#theClass, RUNTIME_CLASS(baseClass), create};                \
        return &runtimeClass;                                                                                \
    }                                                                                                        \
    const CRuntimeClass* theClass::GetRuntimeClass() const {                                                 \
        return GetThisClass();                                                                               \
    }                                                                                                        \
    static const AfxClassInit afxInit##theClass(theClass::GetThisClass());

#define IMPLEMENT_DYNAMIC(theClass, baseClass) AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                             \
    std::unique_ptr<CCmdTarget> theClass::CreateObject() {                                                   \
        return std::make_unique<theClass>();                                                                 \
    }                                                                                                        \
    AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, &theClass::CreateObject)
