#pragma once
// What a control hosted by the control container offers: one window and a dispatch interface of
// numbered members (methods and properties) called with variant arguments, plus numbered events
// raised back to the host.

#include "AfxTypes.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

class IDispatchControl {
public:
    // The host's sink of events; its result is the result of the control's event call.
    using EventSink = std::function<HRESULT(DISPID event, const QVariantList& args)>;

    virtual ~IDispatchControl() = default;

    // The control's window. The control owns it and deletes it when it is destroyed itself; the
    // window may also go first with its Qt parent, which the control tolerates.
    virtual QWidget* Widget() = 0;

    // Calls member `dispid` as a method (args in order), a property get (no args) or a property put
    // (one arg, the new value). Arguments arrive as bool, int, uint, double, QString or an invalid
    // QVariant for an empty variant. Raises COleException or COleDispatchException on failure, in
    // particular DISP_E_MEMBERNOTFOUND for an unknown member and DISP_E_BADPARAMCOUNT or
    // DISP_E_TYPEMISMATCH for wrong arguments.
    virtual QVariant Invoke(DISPID dispid, WORD flags, const QVariantList& args) = 0;

    void Advise(EventSink sink) { m_sink = std::move(sink); }

protected:
    // Raises an event to the host; S_OK when nobody listens.
    HRESULT FireEvent(DISPID event, const QVariantList& args = {}) {
        return m_sink ? m_sink(event, args) : S_OK;
    }

private:
    EventSink m_sink;
};

// Creates a control whose window is a child of `parent`. May raise an exception or return null when
// the control cannot be created.
using ControlFactory = std::function<std::unique_ptr<IDispatchControl>(QWidget* parent)>;

// The registry of control classes by class identifier ("{XXXXXXXX-...}", compared without regard to
// case). A later registration of the same identifier replaces the earlier one.
void AfxRegisterControlClass(const QString& clsid, ControlFactory factory);
void AfxUnregisterControlClass(const QString& clsid);
ControlFactory AfxFindControlClass(const QString& clsid);
