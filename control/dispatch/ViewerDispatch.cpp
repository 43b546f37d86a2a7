/*
 * Answers the host's dispatch calls for the viewer. The display properties in a table map DISPIDs
 * to DisplayOptions fields, and a write copies the whole options, changes one field and sets them
 * back. CloseAllowed can only be read, and any other DISPID must be a method handled by
 * invokeMethod. The widget is held in a QPointer, so once its parent has destroyed it, later calls
 * throw E_UNEXPECTED. A user change to the toolbar buttons is fired to the host as
 * ToolbarButtonsChanged.
 */
#include "control/dispatch/ViewerDispatch.h"

#include "control/dispatch/DispatchArguments.h"
#include "control/dispatch/ViewerInterface.h"
#include "control/widgets/ViewerWidget.h"
#include "framework/OleException.h"

#include <array>
#include <variant>

namespace DrawingViewer {

namespace {

namespace Dispid = ViewerInterface::Dispid;

// A display property: where it lives in DisplayOptions, and so its type.
using OptionField = std::variant<bool DisplayOptions::*, COLORREF DisplayOptions::*,
                                 QString DisplayOptions::*, double DisplayOptions::*>;

// The variant alternative of the field picks the conversion putOption applies.
struct DisplayProperty {
    DISPID dispid;
    OptionField field;
};

// The array size must match the entries listed; more than 17 entries do not compile.
const std::array<DisplayProperty, 17> kDisplayProperties{{
    {Dispid::ToolbarVisible, &DisplayOptions::toolbarVisible},
    {Dispid::ToolbarButtons, &DisplayOptions::toolbarButtons},
    {Dispid::ToolbarCustomizable, &DisplayOptions::toolbarCustomizable},
    {Dispid::AlertsEnabled, &DisplayOptions::alertsEnabled},
    {Dispid::BackColor, &DisplayOptions::backColor},
    {Dispid::ContextMenuEnabled, &DisplayOptions::contextMenuEnabled},
    {Dispid::GridVisible, &DisplayOptions::gridVisible},
    {Dispid::HighQualityRender, &DisplayOptions::highQualityRender},
    {Dispid::MarkupOverlaysVisible, &DisplayOptions::markupOverlaysVisible},
    {Dispid::PageColor, &DisplayOptions::pageColor},
    {Dispid::PageVisible, &DisplayOptions::pageVisible},
    {Dispid::PageTabsVisible, &DisplayOptions::pageTabsVisible},
    {Dispid::PreviewMode, &DisplayOptions::previewMode},
    {Dispid::PropertyDialogEnabled, &DisplayOptions::propertyDialogEnabled},
    {Dispid::ScrollbarsVisible, &DisplayOptions::scrollbarsVisible},
    {Dispid::SizeGripVisible, &DisplayOptions::sizeGripVisible},
    {Dispid::Zoom, &DisplayOptions::zoom},
}};

// A linear search; null means the DISPID is not a display property.
const DisplayProperty* findProperty(DISPID dispid) {
    for (const DisplayProperty& property : kDisplayProperties) {
        if (property.dispid == dispid) {
            return &property;
        }
    }
    return nullptr;
}

QVariant getOption(const DisplayOptions& options, const OptionField& field) {
    // The returned QVariant carries the field's own type: bool, COLORREF, QString or double.
    return std::visit([&](auto member) { return QVariant::fromValue(options.*member); }, field);
}

void putOption(DisplayOptions& options, const OptionField& field, const QVariant& value) {
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(options.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                options.*member = DispatchArguments::toBool(value);
            } else if constexpr (std::is_same_v<Value, COLORREF>) {
                options.*member = DispatchArguments::toColor(value);
            } else if constexpr (std::is_same_v<Value, QString>) {
                options.*member = DispatchArguments::toString(value);
            } else {
                options.*member = DisplayOptions::saneZoom(DispatchArguments::toDouble(value));
            }
        },
        field);
}

// The count must be exact, so extra and missing arguments both throw DISP_E_BADPARAMCOUNT.
void requireCount(const QVariantList& args, qsizetype count) {
    if (args.size() != count) {
        AfxThrowOleException(DISP_E_BADPARAMCOUNT);
    }
}

} // namespace

// Qt's parent ownership may delete the widget, and the QPointer then becomes null. The connection
// uses the widget as its context, so it ends with the widget.
ViewerDispatch::ViewerDispatch(QWidget* parent) : m_widget(new ViewerWidget(parent)) {
    QObject::connect(m_widget, &ViewerWidget::toolbarButtonsChangedByUser, m_widget,
                     [this] { FireEvent(Dispid::ToolbarButtonsChanged); });
}

ViewerDispatch::~ViewerDispatch() {
    // Deleting a null pointer does nothing, so this is harmless once the parent has already
    // destroyed the widget.
    delete m_widget.data();
}

QWidget* ViewerDispatch::Widget() {
    return m_widget;
}

ViewerWidget& ViewerDispatch::viewer() {
    if (!m_widget) {
        AfxThrowOleException(E_UNEXPECTED); // the window went with its parent
    }
    return *m_widget;
}

QVariant ViewerDispatch::Invoke(DISPID dispid, WORD flags, const QVariantList& args) {
    if (const DisplayProperty* property = findProperty(dispid)) {
        // Put is tested before get, so a call that carries both flags writes. The whole options
        // are read, changed in one field and set back, so setOptions always receives a complete
        // set.
        if (flags & DISPATCH_PROPERTYPUT) {
            requireCount(args, 1);
            DisplayOptions options = viewer().options();
            putOption(options, property->field, args.first());
            viewer().setOptions(options);
            return {};
        }
        if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
            requireCount(args, 0);
            // Zoom is read from zoomInForce rather than from the stored option field.
            if (dispid == Dispid::Zoom) {
                return viewer().zoomInForce();
            }
            return getOption(viewer().options(), property->field);
        }
        // A display property called with neither a put nor a get/method flag.
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
    // A put on CloseAllowed throws DISP_E_MEMBERNOTFOUND; a get returns whether a document is
    // loaded.
    if (dispid == Dispid::CloseAllowed) {
        if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) {
            AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
        }
        requireCount(args, 0);
        return viewer().hasDocument();
    }
    // Every other DISPID must be called as a method, and an unknown one fails in invokeMethod's
    // default case.
    if (!(flags & DISPATCH_METHOD)) {
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
    return invokeMethod(dispid, args);
}

QVariant ViewerDispatch::invokeMethod(DISPID dispid, const QVariantList& args) {
    switch (dispid) {
    case Dispid::LoadDocument: {
        requireCount(args, 1);
        // No conversion is attempted, so a number passed as the path throws DISP_E_TYPEMISMATCH.
        if (args.first().metaType().id() != QMetaType::QString) {
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        }
        return viewer().loadDocument(args.first().toString());
    }
    case Dispid::CloseDocument:
        requireCount(args, 0);
        viewer().closeDocument();
        return {};
    case Dispid::ShowViewerAbout:
        requireCount(args, 0);
        viewer().showAbout();
        return {};
    case Dispid::ShowViewerHelp:
        requireCount(args, 1);
        // toInt32 rounds the help argument, so 2.6 becomes 3, and a value out of range throws
        // DISP_E_OVERFLOW.
        viewer().showHelp(DispatchArguments::toInt32(args.first()));
        return {};
    case Dispid::ShowViewerProperties:
        requireCount(args, 2);
        viewer().showProperties();
        return {};
    default:
        AfxThrowOleException(DISP_E_MEMBERNOTFOUND);
    }
}

} // namespace DrawingViewer
