#pragma once
// Command targets and their message maps: a static table per class binding commands, command ranges,
// update handlers, control events and control notifications to member functions. A lookup searches
// the class's own table first, then its base class's.

#include "AfxTypes.h"
#include "CRuntimeClass.h"

#include <QVariantList>
#include <functional>
#include <vector>

class CCmdTarget;
class CCmdUI;

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled in instead of running the handler, to ask whether a command has one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// A control notification: the sending control and the notification code.
struct NMHDR {
    UINT idFrom = 0;
    int code = 0;
};
constexpr int NM_CLICK = -2;
constexpr int NM_RETURN = -4;

struct AFX_MSGMAP_ENTRY {
    enum class Kind { Command, UpdateCommandUI, Event, Notify };
    Kind kind;
    UINT first;
    UINT last;
    int code; // the event's DISPID or the notification code
    // Runs the handler; `extra` is the CCmdUI*, the event's argument list or the NMHDR*.
    std::function<bool(CCmdTarget&, UINT id, void* extra, LRESULT* result)> call;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    std::vector<AFX_MSGMAP_ENTRY> entries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Offers command `id` with code CN_COMMAND (run it) or CN_UPDATE_COMMAND_UI (`extra` is the
    // CCmdUI*) to this object's map. With `info` set, a command is only looked up, not run.
    virtual bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

    // Delivers event `dispid` of the hosted control `ctrlId` to this object's event-sink entries.
    // Raises whatever the handler raises; a missing entry is not an error.
    bool OnEvent(UINT ctrlId, DISPID dispid, const QVariantList& args);

    // Delivers a notification of child control `ctrlId`; true when an entry handled it.
    bool OnNotify(UINT ctrlId, int code, NMHDR* header, LRESULT* result);

    static const AFX_MSGMAP* GetThisMessageMap();

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    template <class Visit> bool walkMap(AFX_MSGMAP_ENTRY::Kind kind, UINT id, int code, Visit visit);
};

namespace afx {
template <class T> AFX_MSGMAP_ENTRY Command(UINT id, void (T::*fn)()) {
    return {AFX_MSGMAP_ENTRY::Kind::Command, id, id, 0, [fn](CCmdTarget& t, UINT, void*, LRESULT*) {
                (static_cast<T&>(t).*fn)();
                return true;
            }};
}
template <class T> AFX_MSGMAP_ENTRY CommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
    return {AFX_MSGMAP_ENTRY::Kind::Command, first, last, 0, [fn](CCmdTarget& t, UINT id, void*, LRESULT*) {
                (static_cast<T&>(t).*fn)(id);
                return true;
            }};
}
template <class T> AFX_MSGMAP_ENTRY UpdateCommandUI(UINT id, void (T::*fn)(CCmdUI*)) {
    return {AFX_MSGMAP_ENTRY::Kind::UpdateCommandUI, id, id, 0,
            [fn](CCmdTarget& t, UINT, void* extra, LRESULT*) {
                (static_cast<T&>(t).*fn)(static_cast<CCmdUI*>(extra));
                return true;
            }};
}
template <class T> AFX_MSGMAP_ENTRY UpdateCommandUIRange(UINT first, UINT last, void (T::*fn)(CCmdUI*)) {
    return {AFX_MSGMAP_ENTRY::Kind::UpdateCommandUI, first, last, 0,
            [fn](CCmdTarget& t, UINT, void* extra, LRESULT*) {
                (static_cast<T&>(t).*fn)(static_cast<CCmdUI*>(extra));
                return true;
            }};
}
// An event handler's Boolean result is declared by the sink but used by nothing.
template <class T> AFX_MSGMAP_ENTRY EventSink(UINT ctrlId, DISPID dispid, bool (T::*fn)()) {
    return {AFX_MSGMAP_ENTRY::Kind::Event, ctrlId, ctrlId, dispid,
            [fn](CCmdTarget& t, UINT, void*, LRESULT*) {
                (static_cast<T&>(t).*fn)();
                return true;
            }};
}
template <class T> AFX_MSGMAP_ENTRY Notify(int code, UINT ctrlId, void (T::*fn)(NMHDR*, LRESULT*)) {
    return {AFX_MSGMAP_ENTRY::Kind::Notify, ctrlId, ctrlId, code,
            [fn](CCmdTarget& t, UINT, void* extra, LRESULT* result) {
                (static_cast<T&>(t).*fn)(static_cast<NMHDR*>(extra), result);
                return true;
            }};
}
} // namespace afx

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
public:                                                                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        static const AFX_MSGMAP messageMap {                                                                 \
            &baseClass::GetThisMessageMap, {

#define END_MESSAGE_MAP()                                                                                    \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    return &messageMap;                                                                                      \
    }

#define ON_COMMAND(id, fn) afx::Command<ThisClass>(id, &ThisClass::fn),
#define ON_COMMAND_RANGE(first, last, fn) afx::CommandRange<ThisClass>(first, last, &ThisClass::fn),
#define ON_UPDATE_COMMAND_UI(id, fn) afx::UpdateCommandUI<ThisClass>(id, &ThisClass::fn),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                          \
    afx::UpdateCommandUIRange<ThisClass>(first, last, &ThisClass::fn),
#define ON_EVENT(ctrlId, dispid, fn) afx::EventSink<ThisClass>(ctrlId, dispid, &ThisClass::fn),
#define ON_NOTIFY(code, ctrlId, fn) afx::Notify<ThisClass>(code, ctrlId, &ThisClass::fn),
