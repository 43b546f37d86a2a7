/*
 * Implements the recording viewer control and its recorder. The factory that
 * RegisterRecordingViewer installs builds a RecordingViewer, which owns a plain QWidget and passes
 * every dispatch call to the process-wide ViewerRecorder's answer(). answer() records and journals
 * the call, runs the test's hook, may raise a configured event, then either fails as configured or
 * answers from the property table, the load results or the method arities. The two classes share
 * state through friendship: the viewer sets m_live, counts creations, destructions and paints, and
 * the recorder reaches the live viewer to raise events.
 */
#include "RecordingViewer.h"

#include "framework/DispatchControl.h"
#include "framework/OleException.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace test {

// Built on first call as a function-local static and handed out by reference, so every caller sees
// one vector in one fixed order.
const std::vector<DisplayOption>& DisplayOptions() {
    static const std::vector<DisplayOption> options{
        {"ToolbarVisible", Dispid::ToolbarVisible, QMetaType::Bool},
        {"ToolbarButtons", Dispid::ToolbarButtons, QMetaType::QString},
        {"ToolbarCustomizable", Dispid::ToolbarCustomizable, QMetaType::Bool},
        {"AlertsEnabled", Dispid::AlertsEnabled, QMetaType::Bool},
        {"BackColor", Dispid::BackColor, QMetaType::UInt},
        {"ContextMenuEnabled", Dispid::ContextMenuEnabled, QMetaType::Bool},
        {"GridVisible", Dispid::GridVisible, QMetaType::Bool},
        {"HighQualityRender", Dispid::HighQualityRender, QMetaType::Bool},
        {"MarkupOverlaysVisible", Dispid::MarkupOverlaysVisible, QMetaType::Bool},
        {"PageColor", Dispid::PageColor, QMetaType::UInt},
        {"PageVisible", Dispid::PageVisible, QMetaType::Bool},
        {"PageTabsVisible", Dispid::PageTabsVisible, QMetaType::Bool},
        {"PreviewMode", Dispid::PreviewMode, QMetaType::Bool},
        {"PropertyDialogEnabled", Dispid::PropertyDialogEnabled, QMetaType::Bool},
        {"ScrollbarsVisible", Dispid::ScrollbarsVisible, QMetaType::Bool},
        {"SizeGripVisible", Dispid::SizeGripVisible, QMetaType::Bool},
        {"Zoom", Dispid::Zoom, QMetaType::Double},
    };
    return options;
}

// The count check comes first so the loop below never indexes past the end of other.args.
bool ViewerCall::operator==(const ViewerCall& other) const {
    if (dispid != other.dispid || flags != other.flags || args.size() != other.args.size()) {
        return false;
    }
    // Arguments must match in type as well as in value: the host's conversions are under test.
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A uint 1 and an int 1 fail the typeId test here, whatever the value comparison would
        // say.
        if (args[i].typeId() != other.args[i].typeId() || args[i] != other.args[i]) {
            return false;
        }
    }
    return true;
}

namespace {
// Renders one argument so its type shows: strings quoted, uint with a u suffix (0x00808080 gives
// 8421504u), doubles with a d suffix, and an invalid value as empty.
QString describeValue(const QVariant& value) {
    if (!value.isValid()) {
        return QStringLiteral("empty");
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::UInt:
        return QStringLiteral("%1u").arg(value.toUInt());
    case QMetaType::Double:
        // Seventeen significant digits print a double exactly: 1.0 shows as 1d and 0.1 as
        // 0.10000000000000001d, so values that differ in the last bit still look different in a
        // failure message.
        return QString::number(value.toDouble(), 'g', 17) + QStringLiteral("d");
    default:
        return value.toString();
    }
}

// DISPIDs above 0xFFFF print in hex, e.g. 0x60020034; smaller ones, negatives included since the
// comparison is signed, stay decimal, e.g. 28 or -4.
QString describeDispid(DISPID dispid) {
    return dispid > 0xFFFF ? QStringLiteral("0x%1").arg(static_cast<uint>(dispid), 0, 16)
                           : QString::number(dispid);
}

// A flags value of 0 means any kind: matches(28, 0, get 28) and matches(28, 0, put 28) hold, while
// matches(28, DISPATCH_PROPERTYPUT, get 28) does not. CallsTo, failures and events during calls
// all use it.
bool matches(DISPID dispid, WORD flags, const ViewerCall& call) {
    return dispid == call.dispid && (flags == 0 || flags == call.flags);
}

// Members the viewer offers as methods, with their number of arguments.
int methodArity(DISPID dispid) {
    // Only these DISPIDs are methods; -1 marks every other one, which answer() rejects with
    // DISP_E_MEMBERNOTFOUND when it is invoked as a method.
    switch (dispid) {
    case Dispid::LoadDocument:
    case Dispid::ShowViewerHelp:
        return 1;
    case Dispid::CloseDocument:
    case Dispid::ShowViewerAbout:
        return 0;
    case Dispid::ShowViewerProperties:
        return 2;
    default:
        return -1;
    }
}

// Counts the paint events of the viewer's widget into the recorder's m_paints through a reference;
// as a child of the widget it is deleted with it.
class PaintCounter : public QObject {
public:
    PaintCounter(int& count, QObject* parent) : QObject(parent), m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++m_count;
        }
        // Returning false lets the paint go through, so counting does not change what is drawn.
        return false;
    }

private:
    int& m_count;
};
} // namespace

// Builds the journal line: the kind taken from the exact flags, then the DISPID, then the
// arguments in parentheses when there are any, e.g. put 28 (true).
QString Describe(const ViewerCall& call) {
    QString kind;
    switch (call.flags) {
    case DISPATCH_METHOD:
        kind = QStringLiteral("call");
        break;
    case DISPATCH_PROPERTYGET:
        kind = QStringLiteral("get");
        break;
    case DISPATCH_PROPERTYPUT:
        kind = QStringLiteral("put");
        break;
    default:
        // Combined flags show as their number, e.g. DISPATCH_METHOD | DISPATCH_PROPERTYGET as
        // invoke(3).
        kind = QStringLiteral("invoke(%1)").arg(call.flags);
        break;
    }
    QString text = kind + QLatin1Char(' ') + describeDispid(call.dispid);
    if (!call.args.isEmpty()) {
        QStringList args;
        for (const QVariant& arg : call.args) {
            args.append(describeValue(arg));
        }
        text += QStringLiteral(" (") + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

// The control itself: a plain window and the dispatch interface, all answered by the recorder.
class RecordingViewer : public IDispatchControl {
public:
    // Creating a viewer makes it the live one, counts it, restarts the paint count at 0 and
    // journals create; a second viewer takes the place of the first as live.
    RecordingViewer(ViewerRecorder& recorder, QWidget* parent)
        : m_recorder(recorder), m_widget(new QWidget(parent)) {
        m_widget->setObjectName(QStringLiteral("RecordingViewer"));
        m_widget->installEventFilter(new PaintCounter(m_recorder.m_paints, m_widget));
        m_recorder.m_live = this;
        ++m_recorder.m_created;
        m_recorder.m_paints = 0;
        m_recorder.m_journal.append(QStringLiteral("create"));
    }
    ~RecordingViewer() override {
        // Only the live viewer clears m_live, so destroying an older viewer after a newer one
        // exists leaves the newer one reachable.
        if (m_recorder.m_live == this) {
            m_recorder.m_live = nullptr;
        }
        ++m_recorder.m_destroyed;
        m_recorder.m_journal.append(QStringLiteral("destroy"));
        delete m_widget.data(); // may have gone first with its Qt parent
    }

    QWidget* Widget() override { return m_widget.data(); }

    // Every dispatch call, of any kind, goes to the recorder; the answers and failures come from
    // there.
    QVariant Invoke(DISPID dispid, WORD flags, const QVariantList& args) override {
        return m_recorder.answer(*this, ViewerCall{dispid, flags, args});
    }

    // The path by which ViewerRecorder::FireEvent reaches the host through the live viewer.
    HRESULT Raise(DISPID event, const QVariantList& args) { return FireEvent(event, args); }

private:
    ViewerRecorder& m_recorder;
    // Becomes null when the Qt parent deletes the widget, so the destructor's delete then does
    // nothing.
    QPointer<QWidget> m_widget;
};

ViewerRecorder::ViewerRecorder() {
    Reset();
}

// Clears the configuration and the record; m_live and m_paints are left as they are, so a viewer
// that exists across a Reset stays live.
void ViewerRecorder::Reset() {
    m_calls.clear();
    m_journal.clear();
    m_loadResults.clear();
    m_failures.clear();
    m_eventsDuringCalls.clear();
    m_onInvoke = {};
    m_onCreate = {};
    m_creation = Creation::Succeeds;
    m_created = 0;
    m_destroyed = 0;
    m_eventResults.clear();
    // Eighteen entries: the seventeen display options plus CloseAllowed, which answer() lets the
    // host read but not put. The u suffixes keep the colours as uint, the type DisplayOptions
    // gives them.
    m_properties = {
        {Dispid::ToolbarVisible, true},
        {Dispid::ToolbarButtons, QStringLiteral("ZoomIn,ZoomOut,FitPage,|,NextPage")},
        {Dispid::ToolbarCustomizable, true},
        {Dispid::AlertsEnabled, true},
        {Dispid::BackColor, 0x00808080u},
        {Dispid::ContextMenuEnabled, true},
        {Dispid::GridVisible, false},
        {Dispid::HighQualityRender, true},
        {Dispid::MarkupOverlaysVisible, true},
        {Dispid::PageColor, 0x00FFFFFFu},
        {Dispid::PageVisible, true},
        {Dispid::PageTabsVisible, true},
        {Dispid::PreviewMode, false},
        {Dispid::PropertyDialogEnabled, true},
        {Dispid::ScrollbarsVisible, true},
        {Dispid::SizeGripVisible, true},
        {Dispid::Zoom, 1.0},
        {Dispid::CloseAllowed, false},
    };
}

// Keeps the recorded order; flags 0 returns calls of every kind.
std::vector<ViewerCall> ViewerRecorder::CallsTo(DISPID dispid, WORD flags) const {
    std::vector<ViewerCall> calls;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(calls),
                 [&](const ViewerCall& call) { return matches(dispid, flags, call); });
    return calls;
}

// An unknown DISPID gives an invalid QVariant and adds no entry to the table.
QVariant ViewerRecorder::Property(DISPID dispid) const {
    const auto it = m_properties.find(dispid);
    return it == m_properties.end() ? QVariant() : it->second;
}

// Failures are kept in the order they were added; answer() applies only the first one that matches
// a call.
void ViewerRecorder::FailWithCode(DISPID dispid, WORD flags, HRESULT code, Repeat repeat) {
    m_failures.push_back({dispid, flags, code, false, QString(), repeat});
}

void ViewerRecorder::FailWithDescription(DISPID dispid, WORD flags, const QString& description,
                                         Repeat repeat) {
    // A description always travels with DISP_E_EXCEPTION, and the dispatch flag makes answer()
    // raise the dispatch exception.
    m_failures.push_back({dispid, flags, DISP_E_EXCEPTION, true, description, repeat});
}

void ViewerRecorder::FireEventDuring(DISPID dispid, WORD flags, DISPID event, Repeat repeat) {
    m_eventsDuringCalls.push_back({dispid, flags, event, repeat});
}

QWidget* ViewerRecorder::Widget() const {
    return m_live ? m_live->Widget() : nullptr;
}

HRESULT ViewerRecorder::FireEvent(DISPID event, const QVariantList& args) {
    // Without a live viewer nothing is journaled or kept in EventResults.
    if (!m_live) {
        return E_UNEXPECTED;
    }
    // The host's answer is kept and journaled with the event in decimal and the result in hex,
    // e.g. S_OK for event 12 as event 12 -> 0x0.
    const HRESULT result = m_live->Raise(event, args);
    m_eventResults.push_back(result);
    m_journal.append(QStringLiteral("event %1 -> 0x%2").arg(event).arg(static_cast<uint>(result), 0, 16));
    return result;
}

// The call is recorded and journaled first, so it counts even when it then fails; then the hook
// runs, then a configured event, then a configured failure, and only after those the normal
// answer.
QVariant ViewerRecorder::answer(RecordingViewer&, const ViewerCall& call) {
    m_calls.push_back(call);
    m_journal.append(Describe(call));
    if (m_onInvoke) {
        // A copy: the hook may replace itself.
        const auto hook = m_onInvoke;
        hook(call);
    }
    for (auto it = m_eventsDuringCalls.begin(); it != m_eventsDuringCalls.end(); ++it) {
        if (matches(it->dispid, it->flags, call)) {
            const DISPID event = it->event;
            // A Once entry is erased before the event fires, so a call the host makes while
            // handling the event does not fire it again; the loop breaks right after, so the
            // erased iterator is not used.
            if (it->repeat == Repeat::Once) {
                m_eventsDuringCalls.erase(it);
            }
            FireEvent(event);
            break;
        }
    }
    // Failures come before the arity and type checks, so even a malformed call fails with the
    // configured exception.
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (matches(it->dispid, it->flags, call)) {
            // Copied before erase, because erase invalidates the iterator.
            const Failure failure = *it;
            if (failure.repeat == Repeat::Once) {
                m_failures.erase(it);
            }
            if (failure.dispatch) {
                AfxThrowOleDispatchException(failure.description);
            }
            AfxThrowOleException(failure.code);
        }
    }

    // Only exactly DISPATCH_METHOD counts as a method call; combined flags go on to the property
    // path.
    if (call.flags == DISPATCH_METHOD) {
        const int arity = methodArity(call.dispid);
        if (arity < 0) {
            AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
        }
        if (call.args.size() != arity) {
            AfxThrowOleException(DISP_E_BADPARAMCOUNT);
        }
        if (call.dispid == Dispid::LoadDocument) {
            // The path must arrive as a QString; a QByteArray or any other type fails with
            // DISP_E_TYPEMISMATCH.
            if (call.args[0].typeId() != QMetaType::QString) {
                AfxThrowOleException(DISP_E_TYPEMISMATCH);
            }
            // The answer is a bool: after SetLoadResult("/x.vsdx", true) only that exact string
            // gives true, and a path never given, or given false, gives false.
            const auto result = m_loadResults.find(call.args[0].toString());
            return result != m_loadResults.end() && result->second;
        }
        // Other methods return an invalid QVariant.
        return {};
    }
    // A property access of any kind needs an entry in the table.
    const auto property = m_properties.find(call.dispid);
    if (property == m_properties.end()) {
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
    if (call.flags == DISPATCH_PROPERTYGET) {
        if (!call.args.isEmpty()) {
            AfxThrowOleException(DISP_E_BADPARAMCOUNT);
        }
        return property->second;
    }
    // A put to CloseAllowed, and any kind other than get or put, falls through to
    // DISP_E_MEMBERNOTFOUND; tests change CloseAllowed through SetProperty.
    if (call.flags == DISPATCH_PROPERTYPUT && call.dispid != Dispid::CloseAllowed) {
        if (call.args.size() != 1) {
            AfxThrowOleException(DISP_E_BADPARAMCOUNT);
        }
        // The value is stored as given, type included, so a later get returns that same type.
        property->second = call.args[0];
        return {};
    }
    AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
}

// One recorder for the process, created on first use; the factory below captures a reference to
// it, which stays valid for the life of the process.
ViewerRecorder& RecordedViewer() {
    static ViewerRecorder recorder;
    return recorder;
}

ViewerRecorder& RegisterRecordingViewer() {
    ViewerRecorder& recorder = RecordedViewer();
    recorder.Reset();
    AfxRegisterControlClass(QString::fromLatin1(kViewerClassId),
                            [&recorder](QWidget* parent) -> std::unique_ptr<IDispatchControl> {
                                // The create hook runs before the creation mode is read, so it
                                // runs also when creation then fails.
                                if (recorder.m_onCreate) {
                                    recorder.m_onCreate(parent);
                                }
                                // ReturnsNull hands the host no control, the throw modes fail with
                                // REGDB_E_CLASSNOTREG or a std::runtime_error, and Succeeds builds
                                // a viewer owned by the returned pointer.
                                switch (recorder.m_creation) {
                                case ViewerRecorder::Creation::ReturnsNull:
                                    return nullptr;
                                case ViewerRecorder::Creation::ThrowsOleException:
                                    AfxThrowOleException(REGDB_E_CLASSNOTREG);
                                case ViewerRecorder::Creation::ThrowsStdException:
                                    throw std::runtime_error("the viewer cannot start");
                                case ViewerRecorder::Creation::Succeeds:
                                    break;
                                }
                                return std::make_unique<RecordingViewer>(recorder, parent);
                            });
    return recorder;
}

// Leaves the recorder untouched: its record and configuration remain for checks.
void UnregisterViewerClass() {
    AfxUnregisterControlClass(QString::fromLatin1(kViewerClassId));
}

} // namespace test
