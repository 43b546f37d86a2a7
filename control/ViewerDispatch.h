#pragma once
// The dispatch adapter of the viewer: answers the host's numbered members by calling the viewer
// widget, and raises event 6 when the user changes the toolbar's buttons.

#include "framework/DispatchControl.h"

#include <QPointer>

class ViewerWidget;

class ViewerDispatch : public IDispatchControl {
public:
    // The members, by DISPID.
    enum Member : DISPID {
        LoadDocument = 0x60020034,
        CloseDocument = 0x6002003A,
        ShowViewerAbout = 0x6002002C,
        ShowViewerHelp = 0x6002002E,
        ShowViewerProperties = 0x6002002F,
        CloseAllowed = 8,
        ToolbarVisible = 28,
        ToolbarButtons = 31,
        ToolbarCustomizable = 32,
        AlertsEnabled = 1,
        BackColor = DISPID_BACKCOLOR,
        ContextMenuEnabled = 3,
        GridVisible = 9,
        HighQualityRender = 10,
        MarkupOverlaysVisible = 46,
        PageColor = 16,
        PageVisible = 19,
        PageTabsVisible = 30,
        PreviewMode = 53,
        PropertyDialogEnabled = 20,
        ScrollbarsVisible = 21,
        SizeGripVisible = 26,
        Zoom = 29,
    };
    static constexpr DISPID kToolbarButtonsChangedEvent = 6;

    explicit ViewerDispatch(QWidget* parent);
    ~ViewerDispatch() override;

    QWidget* Widget() override;
    QVariant Invoke(DISPID dispid, WORD flags, const QVariantList& args) override;

private:
    QVariant invokeMethod(DISPID dispid, const QVariantList& args);
    ViewerWidget& viewer();

    QPointer<ViewerWidget> m_widget;
};
