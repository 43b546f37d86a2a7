#include "CVisioCtrl.h"

IMPLEMENT_DYNCREATE(CVisioCtrl, CWnd)

bool CVisioCtrl::Create(const QString&, const QString& windowName, DWORD style, const QRect& rect,
                        CWnd* parent, UINT id, void*) {
    return CreateControl(QString::fromLatin1(kViewerClassId), windowName, style, rect, parent, id);
}

bool CVisioCtrl::LoadDocument(const QString& path) {
    return InvokeHelper(ViewerDispid::LoadDocument, DISPATCH_METHOD, VT_BOOL, {path}).toBool();
}

void CVisioCtrl::CloseDocument() {
    InvokeHelper(ViewerDispid::CloseDocument, DISPATCH_METHOD, VT_EMPTY);
}

void CVisioCtrl::ShowViewerAbout() {
    InvokeHelper(ViewerDispid::ShowViewerAbout, DISPATCH_METHOD, VT_EMPTY);
}

void CVisioCtrl::ShowViewerHelp(int topic) {
    InvokeHelper(ViewerDispid::ShowViewerHelp, DISPATCH_METHOD, VT_EMPTY, {topic});
}

void CVisioCtrl::ShowViewerProperties(const QVariant& first, const QVariant& second) {
    InvokeHelper(ViewerDispid::ShowViewerProperties, DISPATCH_METHOD, VT_EMPTY, {first, second});
}

bool CVisioCtrl::GetCloseAllowed() {
    return GetProperty(ViewerDispid::CloseAllowed, VT_BOOL).toBool();
}

bool CVisioCtrl::GetToolbarVisible() {
    return GetProperty(ViewerDispid::ToolbarVisible, VT_BOOL).toBool();
}

void CVisioCtrl::SetToolbarVisible(bool visible) {
    SetProperty(ViewerDispid::ToolbarVisible, VT_BOOL, visible);
}

QString CVisioCtrl::GetToolbarButtons() {
    return GetProperty(ViewerDispid::ToolbarButtons, VT_BSTR).toString();
}

bool CVisioCtrl::GetPropertyDialogEnabled() {
    return GetProperty(ViewerDispid::PropertyDialogEnabled, VT_BOOL).toBool();
}
