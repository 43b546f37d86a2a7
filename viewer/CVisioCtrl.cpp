/*
 * Each member is one call on the control's dispatch interface: operations through InvokeHelper
 * with DISPATCH_METHOD and their result type (VT_EMPTY when nothing comes back), properties
 * through GetProperty and SetProperty with their variant type. The variant that comes back is
 * converted to the member's C++ type. The dispatch identifiers come from ViewerInterface.
 */
#include "CVisioCtrl.h"

IMPLEMENT_DYNCREATE(CVisioCtrl, CWnd)

bool CVisioCtrl::Create(const QString&, const QString& windowName, DWORD style, const QRect& rect,
                        CWnd* parent, UINT id, void*) {
    // The class name argument is ignored; the control is always created from the viewer's own
    // class identifier.
    return CreateControl(QString::fromLatin1(ViewerInterface::kClassId), windowName, style, rect, parent, id);
}

bool CVisioCtrl::LoadDocument(const QString& path) {
    // The path is the single argument; the VT_BOOL result becomes the return value.
    return InvokeHelper(ViewerInterface::Dispid::LoadDocument, DISPATCH_METHOD, VT_BOOL, {path}).toBool();
}

void CVisioCtrl::CloseDocument() {
    InvokeHelper(ViewerInterface::Dispid::CloseDocument, DISPATCH_METHOD, VT_EMPTY);
}

void CVisioCtrl::ShowViewerAbout() {
    InvokeHelper(ViewerInterface::Dispid::ShowViewerAbout, DISPATCH_METHOD, VT_EMPTY);
}

void CVisioCtrl::ShowViewerHelp(int topic) {
    InvokeHelper(ViewerInterface::Dispid::ShowViewerHelp, DISPATCH_METHOD, VT_EMPTY, {topic});
}

void CVisioCtrl::ShowViewerProperties(const QVariant& first, const QVariant& second) {
    // Both variants are forwarded in order, unchanged.
    InvokeHelper(ViewerInterface::Dispid::ShowViewerProperties, DISPATCH_METHOD, VT_EMPTY, {first, second});
}

bool CVisioCtrl::GetCloseAllowed() {
    return GetProperty(ViewerInterface::Dispid::CloseAllowed, VT_BOOL).toBool();
}

bool CVisioCtrl::GetToolbarVisible() {
    return GetProperty(ViewerInterface::Dispid::ToolbarVisible, VT_BOOL).toBool();
}

void CVisioCtrl::SetToolbarVisible(bool visible) {
    SetProperty(ViewerInterface::Dispid::ToolbarVisible, VT_BOOL, visible);
}

QString CVisioCtrl::GetToolbarButtons() {
    // The toolbar's buttons come back as one string, the form SaveToolbarButtons stores.
    return GetProperty(ViewerInterface::Dispid::ToolbarButtons, VT_BSTR).toString();
}

bool CVisioCtrl::GetPropertyDialogEnabled() {
    return GetProperty(ViewerInterface::Dispid::PropertyDialogEnabled, VT_BOOL).toBool();
}
