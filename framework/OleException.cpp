/*
 * Maps result codes to the system's texts, defines how each exception class produces the text
 * shown for it, and provides the throw helpers. COleException always looks its code up.
 * COleDispatchException prefers its own description and looks up its code only when that
 * description is empty.
 */
#include "OleException.h"

#include <array>
#include <utility>

namespace {
// The texts the system gives for the codes a control call can fail with.
constexpr std::array<std::pair<HRESULT, const char*>, 13> systemTexts{{
    {E_NOTIMPL, "Not implemented"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
}};
} // namespace

// A linear search over the 13 entries; an unknown code gives an empty string, which the handler
// boundary replaces with its fallback text.
QString AfxSystemErrorText(HRESULT sc) {
    for (const auto& [code, text] : systemTexts) {
        if (code == sc) {
            return QString::fromUtf8(text);
        }
    }
    return {};
}

QString COleException::GetErrorMessage() const {
    return AfxSystemErrorText(m_sc);
}

QString COleDispatchException::GetErrorMessage() const {
    // For example, an empty description with DISP_E_TYPEMISMATCH gives "Type mismatch."; with the
    // default DISP_E_EXCEPTION, which the table lacks, the text stays empty.
    return m_strDescription.isEmpty() ? AfxSystemErrorText(m_scError) : m_strDescription;
}

void AfxThrowOleException(HRESULT sc) {
    throw COleException(sc);
}
void AfxThrowOleDispatchException(const QString& description, HRESULT sc) {
    throw COleDispatchException(description, sc);
}
void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}
