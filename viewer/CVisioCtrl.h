#pragma once
// The program's wrapper of the drawing viewer control: a window created in place from the viewer's
// class identifier, and one member per operation of the viewer's dispatch interface.

#include "control/dispatch/ViewerInterface.h"
#include "framework/CWnd.h"

class CVisioCtrl : public CWnd {
    DECLARE_DYNCREATE(CVisioCtrl)

public:
    // Creates the viewer in place; the class name and creation context are not used.
    bool Create(const QString& className, const QString& windowName, DWORD style, const QRect& rect,
                CWnd* parent, UINT id, void* context = nullptr) override;

    bool LoadDocument(const QString& path);
    void CloseDocument();
    void ShowViewerAbout();
    void ShowViewerHelp(int topic);
    void ShowViewerProperties(const QVariant& first, const QVariant& second);
    bool GetCloseAllowed();

    bool GetToolbarVisible();
    void SetToolbarVisible(bool visible);
    QString GetToolbarButtons();
    bool GetPropertyDialogEnabled();
};
