#pragma once
// A stand-in for the drawing viewer control, registered under the viewer's class identifier. It
// records every call the host makes through the dispatch interface, answers property reads from a
// table, keeps what the host puts, answers LoadDocument per path, and fails, or raises an event,
// when a test tells it to. Tests use it where they check exactly what the host sends to the viewer.
//
//     test::ViewerRecorder& viewer = test::RegisterRecordingViewer();
//     viewer.SetLoadResult("/tmp/a.vsdx", true);
//     viewer.FailWithDescription(test::Dispid::LoadDocument, DISPATCH_METHOD, "Locked");
//     ... run the program ...
//     QCOMPARE(viewer.CallsTo(test::Dispid::LoadDocument).size(), 1u);

#include "ViewerIds.h"
#include "framework/AfxTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace test {

// One display option of the viewer: its profile name, DISPID and the type it travels as.
struct DisplayOption {
    const char* name;
    DISPID dispid;
    QMetaType::Type type; // Bool, UInt (colours), QString or Double
};
// The seventeen display options, in the order the program applies them.
const std::vector<DisplayOption>& DisplayOptions();

// One call of the host into the viewer.
struct ViewerCall {
    DISPID dispid = 0;
    WORD flags = 0; // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    QVariantList args;
    bool operator==(const ViewerCall& other) const;
};
// "get 28", "put 28 (true)", "call 0x60020034 (\"/a.vsdx\")": for failure messages and journals.
QString Describe(const ViewerCall& call);

class RecordingViewer;
class ViewerRecorder;
ViewerRecorder& RegisterRecordingViewer();

// The shared state of the stand-in: its configuration, set by the test, and its record.
class ViewerRecorder {
public:
    enum class Repeat { Once, Always };
    enum class Creation { Succeeds, ReturnsNull, ThrowsOleException, ThrowsStdException };

    ViewerRecorder();

    // Back to the defaults: the plausible values of every property, no failures, nothing recorded.
    void Reset();

    // --- what the host sent ---
    const std::vector<ViewerCall>& Calls() const { return m_calls; }
    // The calls to `dispid`, of kind `flags` when it is not 0.
    std::vector<ViewerCall> CallsTo(DISPID dispid, WORD flags = 0) const;
    void ClearCalls() { m_calls.clear(); }
    // Creation, destruction, calls, events and the test's own notes, in the order they happened:
    // "create", "destroy", a call's Describe(), "event 6 -> 0x80070005", or a Note.
    const QStringList& Journal() const { return m_journal; }
    void Note(const QString& text) { m_journal.append(text); }
    void ClearJournal() { m_journal.clear(); }

    // --- how it answers ---
    // The value a property read returns (and that a put replaces).
    void SetProperty(DISPID dispid, const QVariant& value) { m_properties[dispid] = value; }
    QVariant Property(DISPID dispid) const;
    // LoadDocument(path) returns this; false for a path not given.
    void SetLoadResult(const QString& path, bool loaded) { m_loadResults[path] = loaded; }
    // The call of `dispid` (of kind `flags`, any kind when 0) raises COleException(code) or
    // COleDispatchException(description) instead of answering; it is still recorded.
    void FailWithCode(DISPID dispid, WORD flags, HRESULT code, Repeat repeat = Repeat::Always);
    void FailWithDescription(DISPID dispid, WORD flags, const QString& description,
                             Repeat repeat = Repeat::Always);
    void ClearFailures() { m_failures.clear(); }
    // Runs inside every call, after it is recorded and before it answers or fails: the place to
    // raise an event while the host's call is in progress, or to look at the host's state.
    void SetOnInvoke(std::function<void(const ViewerCall&)> hook) { m_onInvoke = std::move(hook); }
    // While the call of `dispid` (of kind `flags`, any when 0) is in progress, the viewer raises
    // `event` to its host.
    void FireEventDuring(DISPID dispid, WORD flags, DISPID event, Repeat repeat = Repeat::Always);

    // --- its life ---
    void SetCreation(Creation creation) { m_creation = creation; }
    // Runs as the host asks for a new viewer, before the viewer exists (also when creation fails).
    void SetOnCreate(std::function<void(QWidget* parent)> hook) { m_onCreate = std::move(hook); }
    int CreatedCount() const { return m_created; }
    int DestroyedCount() const { return m_destroyed; }
    bool IsAlive() const { return m_live != nullptr; }
    // The live viewer's window (a plain QWidget), or null.
    QWidget* Widget() const;
    // How often the live viewer's window has been painted since it was created.
    int PaintCount() const { return m_paints; }

    // Raises `event` to the host from the live viewer; returns the host's answer, or E_UNEXPECTED
    // when no viewer exists. Every result is also kept in EventResults().
    HRESULT FireEvent(DISPID event, const QVariantList& args = {});
    const std::vector<HRESULT>& EventResults() const { return m_eventResults; }

private:
    friend class RecordingViewer;
    friend ViewerRecorder& RegisterRecordingViewer();
    struct Failure {
        DISPID dispid;
        WORD flags;
        HRESULT code;
        bool dispatch; // a COleDispatchException with `description`, else a COleException with `code`
        QString description;
        Repeat repeat;
    };
    struct EventDuringCall {
        DISPID dispid;
        WORD flags;
        DISPID event;
        Repeat repeat;
    };

    QVariant answer(RecordingViewer& viewer, const ViewerCall& call);

    std::vector<ViewerCall> m_calls;
    QStringList m_journal;
    std::map<DISPID, QVariant> m_properties;
    std::map<QString, bool> m_loadResults;
    std::vector<Failure> m_failures;
    std::vector<EventDuringCall> m_eventsDuringCalls;
    std::function<void(const ViewerCall&)> m_onInvoke;
    std::function<void(QWidget*)> m_onCreate;
    Creation m_creation = Creation::Succeeds;
    RecordingViewer* m_live = nullptr;
    int m_created = 0;
    int m_destroyed = 0;
    int m_paints = 0;
    std::vector<HRESULT> m_eventResults;
};

// Resets the process's one recorder and registers the stand-in under the viewer's class
// identifier, in place of whatever was registered there. Returns the recorder.
ViewerRecorder& RegisterRecordingViewer();
// The recorder of the stand-in.
ViewerRecorder& RecordedViewer();
// Takes the viewer's class out of the control registry: the control is not installed.
void UnregisterViewerClass();

} // namespace test
