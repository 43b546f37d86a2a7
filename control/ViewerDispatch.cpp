/*
 * Maps the host's numbered dispatch calls onto the viewer widget. Invoke first looks the DISPID up
 * in a table of display properties. Each property is bound to a DisplayOptions member, and the
 * member's type picks the conversion. A put reads the widget's options, changes one field and
 * writes them all back. CloseAllowed can only be read; every other DISPID must be called as a
 * method and goes to invokeMethod. Wrong argument counts, types or call kinds raise OLE
 * exceptions.
 */
#include "ViewerDispatch.h"

#include "DispatchArguments.h"
#include "ViewerWidget.h"
#include "framework/OleException.h"

#include <array>
#include <variant>

namespace {

// A display property: where it lives in DisplayOptions, and so its type.
using OptionField = std::variant<bool DisplayOptions::*, COLORREF DisplayOptions::*,
                                 QString DisplayOptions::*, double DisplayOptions::*>;

// One row of the table: the DISPID the host uses and the member pointer that gives the field and
// its type.
struct DisplayProperty {
    DISPID dispid;
    OptionField field;
};

// The table is searched linearly, so its order does not matter, but each DISPID should appear only
// once or the later row is never reached.
const std::array<DisplayProperty, 17> kDisplayProperties{{
    {ViewerDispatch::ToolbarVisible, &DisplayOptions::toolbarVisible},
    {ViewerDispatch::ToolbarButtons, &DisplayOptions::toolbarButtons},
    {ViewerDispatch::ToolbarCustomizable, &DisplayOptions::toolbarCustomizable},
    {ViewerDispatch::AlertsEnabled, &DisplayOptions::alertsEnabled},
    {ViewerDispatch::BackColor, &DisplayOptions::backColor},
    {ViewerDispatch::ContextMenuEnabled, &DisplayOptions::contextMenuEnabled},
    {ViewerDispatch::GridVisible, &DisplayOptions::gridVisible},
    {ViewerDispatch::HighQualityRender, &DisplayOptions::highQualityRender},
    {ViewerDispatch::MarkupOverlaysVisible, &DisplayOptions::markupOverlaysVisible},
    {ViewerDispatch::PageColor, &DisplayOptions::pageColor},
    {ViewerDispatch::PageVisible, &DisplayOptions::pageVisible},
    {ViewerDispatch::PageTabsVisible, &DisplayOptions::pageTabsVisible},
    {ViewerDispatch::PreviewMode, &DisplayOptions::previewMode},
    {ViewerDispatch::PropertyDialogEnabled, &DisplayOptions::propertyDialogEnabled},
    {ViewerDispatch::ScrollbarsVisible, &DisplayOptions::scrollbarsVisible},
    {ViewerDispatch::SizeGripVisible, &DisplayOptions::sizeGripVisible},
    {ViewerDispatch::Zoom, &DisplayOptions::zoom},
}};

// A null result means the DISPID is not a display property and Invoke goes on to the fixed
// members.
const DisplayProperty* findProperty(DISPID dispid) {
    for (const DisplayProperty& property : kDisplayProperties) {
        if (property.dispid == dispid) {
            return &property;
        }
    }
    return nullptr;
}

QVariant getOption(const DisplayOptions& options, const OptionField& field) {
    // Visiting the member pointer keeps the field's own type, so a bool member comes back as a
    // bool variant and a QString member as a string.
    return std::visit([&](auto member) { return QVariant::fromValue(options.*member); }, field);
}

void putOption(DisplayOptions& options, const OptionField& field, const QVariant& value) {
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(options.*member)>;
            // if constexpr picks the conversion at compile time for each alternative; the final
            // branch covers double, whose only table entry is Zoom, and passes the value through
            // SaneZoom.
            if constexpr (std::is_same_v<Value, bool>) {
                options.*member = DispatchArguments::ToBool(value);
            } else if constexpr (std::is_same_v<Value, COLORREF>) {
                options.*member = DispatchArguments::ToColor(value);
            } else if constexpr (std::is_same_v<Value, QString>) {
                options.*member = DispatchArguments::ToString(value);
            } else {
                options.*member = DisplayOptions::SaneZoom(DispatchArguments::ToDouble(value));
            }
        },
        field);
}

// The count must match exactly, so extra arguments fail just as missing ones do.
void requireCount(const QVariantList& args, qsizetype count) {
    if (args.size() != count) {
        AfxThrowOleException(DISP_E_BADPARAMCOUNT);
    }
}

} // namespace

// Using the widget as the connection's context drops the connection when the widget is destroyed,
// so the lambda never runs after that.
ViewerDispatch::ViewerDispatch(QWidget* parent) : m_widget(new ViewerWidget(parent)) {
    QObject::connect(m_widget, &ViewerWidget::ToolbarButtonsChangedByUser, m_widget,
                     [this] { FireEvent(kToolbarButtonsChangedEvent); });
}

ViewerDispatch::~ViewerDispatch() {
    // The QPointer is null if the parent has already deleted the widget, and deleting a null
    // pointer does nothing.
    delete m_widget.data();
}

QWidget* ViewerDispatch::Widget() {
    return m_widget;
}

ViewerWidget& ViewerDispatch::viewer() {
    // The widget is a child of the host's window and can be destroyed with it before this object
    // goes.
    if (!m_widget) {
        AfxThrowOleException(E_UNEXPECTED); // the window went with its parent
    }
    return *m_widget;
}

QVariant ViewerDispatch::Invoke(DISPID dispid, WORD flags, const QVariantList& args) {
    if (const DisplayProperty* property = findProperty(dispid)) {
        // A put is checked before a get, so flags carrying both bits are treated as a put.
        if (flags & DISPATCH_PROPERTYPUT) {
            requireCount(args, 1);
            DisplayOptions options = viewer().Options();
            putOption(options, property->field, args.first());
            viewer().SetOptions(options);
            return {};
        }
        if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
            requireCount(args, 0);
            // Zoom is answered by the widget's ZoomInForce instead of the stored zoom field.
            if (dispid == Zoom) {
                return viewer().ZoomInForce();
            }
            return getOption(viewer().Options(), property->field);
        }
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
    // CloseAllowed reports whether a document is loaded and accepts no put.
    if (dispid == CloseAllowed) {
        if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) {
            AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
        }
        requireCount(args, 0);
        return viewer().HasDocument();
    }
    // Every DISPID left after the properties and CloseAllowed must be called as a method.
    if (!(flags & DISPATCH_METHOD)) {
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
    return invokeMethod(dispid, args);
}

QVariant ViewerDispatch::invokeMethod(DISPID dispid, const QVariantList& args) {
    switch (dispid) {
    case LoadDocument: {
        requireCount(args, 1);
        // Only a real string is accepted; a number is refused with a type mismatch rather than
        // converted.
        if (args.first().metaType().id() != QMetaType::QString) {
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        }
        return viewer().LoadDocument(args.first().toString());
    }
    case CloseDocument:
        requireCount(args, 0);
        viewer().CloseDocument();
        return {};
    case ShowViewerAbout:
        requireCount(args, 0);
        viewer().ShowAbout();
        return {};
    case ShowViewerHelp:
        requireCount(args, 1);
        // The help argument is converted to a 32-bit integer, so non-integer variants go through
        // DispatchArguments' rules.
        viewer().ShowHelp(DispatchArguments::ToInt32(args.first()));
        return {};
    case ShowViewerProperties:
        requireCount(args, 2);
        viewer().ShowProperties();
        return {};
    // Unknown DISPIDs, and those that exist only as properties, end here.
    default:
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
}
