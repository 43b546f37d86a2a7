#pragma once
// The dispatch adapter of the viewer: answers the host's numbered members by calling the viewer
// widget, and raises event 6 when the user changes the toolbar's buttons.

#include "framework/DispatchControl.h"

#include <QPointer>

namespace DrawingViewer {

class ViewerWidget;

class ViewerDispatch : public IDispatchControl {
public:
    explicit ViewerDispatch(QWidget* parent);
    ~ViewerDispatch() override;

    QWidget* Widget() override;
    QVariant Invoke(DISPID dispid, WORD flags, const QVariantList& args) override;

private:
    QVariant invokeMethod(DISPID dispid, const QVariantList& args);
    ViewerWidget& viewer();

    QPointer<ViewerWidget> m_widget;
};

} // namespace DrawingViewer
