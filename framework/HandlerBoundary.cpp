/*
 * Runs a handler and turns any exception it throws into an HRESULT, showing a message box first
 * for command and message handlers. The catch order matters: COleDispatchException and
 * COleException derive from CException, so they must be caught before it to keep their own codes.
 * A std::bad_alloc gets the exclamation icon and E_OUTOFMEMORY.
 */
#include "HandlerBoundary.h"

#include "MessageBox.h"
#include "OleException.h"

#include <new>

namespace {
// Event handlers stay silent because the failure goes back to the control; an empty message falls
// back to the framework text for the kind.
void report(HandlerKind kind, const QString& message, UINT icon) {
    if (kind == HandlerKind::Event) {
        return;
    }
    const char* fallback = kind == HandlerKind::Command ? AFX_TEXT_COMMAND_FAILED : AFX_TEXT_INTERNAL_ERROR;
    AfxMessageBox(message.isEmpty() ? QString::fromLatin1(fallback) : message, MB_OK | icon);
}
} // namespace

HRESULT AfxCallHandler(HandlerKind kind, const std::function<void()>& handler) {
    try {
        handler();
        return S_OK;
    } catch (const COleDispatchException& e) {
        report(kind, e.GetErrorMessage(), MB_ICONSTOP);
        return DISP_E_EXCEPTION;
    } catch (const COleException& e) {
        report(kind, e.GetErrorMessage(), MB_ICONSTOP);
        // A COleException whose m_sc is not a failure code (S_OK, for example) still yields
        // E_FAIL, so a caller never sees success after an exception.
        return FAILED(e.m_sc) ? e.m_sc : E_FAIL;
    } catch (const CException& e) {
        report(kind, e.GetErrorMessage(), MB_ICONSTOP);
        return E_FAIL;
    } catch (const std::bad_alloc&) {
        report(kind, {}, MB_ICONEXCLAMATION);
        return E_OUTOFMEMORY;
    } catch (...) {
        report(kind, {}, MB_ICONSTOP);
        return E_FAIL;
    }
}
