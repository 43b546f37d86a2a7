#pragma once
// A toolbar: one button per command of a toolbar resource, with the image strip's pictures.

#include "CControlBar.h"

class QToolBar;

class CToolBar : public CControlBar {
public:
    bool CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const QRect& borders = {},
                  UINT id = AFX_IDW_TOOLBAR);
    bool LoadToolBar(UINT resourceId);
    QToolBar* GetToolBarCtrl() const;
    // The command of each button, ID_SEPARATOR for gaps.
    std::vector<UINT> GetButtonCommands() const;

protected:
    QWidget* CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget) override;
};
