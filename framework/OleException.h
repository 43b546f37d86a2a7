#pragma once
// The failures a call into a hosted control raises. The handler boundary (AfxCallHandler) turns them
// into the message box the user sees.

#include "AfxTypes.h"

#include <QString>
#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "framework exception"; }
    // The text shown for this error, or an empty string when it carries none.
    virtual QString GetErrorMessage() const { return {}; }
};

// A failure known only by its result code.
class COleException : public CException {
public:
    explicit COleException(HRESULT sc) : m_sc(sc) {}
    HRESULT m_sc;
    QString GetErrorMessage() const override; // the system's text for the code, if it has one
};

// A failure the control described itself.
class COleDispatchException : public CException {
public:
    COleDispatchException(QString description, HRESULT sc = DISP_E_EXCEPTION)
        : m_strDescription(std::move(description)), m_scError(sc) {}
    QString m_strDescription;
    HRESULT m_scError;
    QString GetErrorMessage() const override;
};

// An invalid argument passed to the framework itself.
class CInvalidArgException : public CException {};

[[noreturn]] void AfxThrowOleException(HRESULT sc);
[[noreturn]] void AfxThrowOleDispatchException(const QString& description, HRESULT sc = DISP_E_EXCEPTION);
[[noreturn]] void AfxThrowInvalidArgException();

// The system's text for a result code; empty for a code it does not know.
QString AfxSystemErrorText(HRESULT sc);
