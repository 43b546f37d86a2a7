#pragma once
// The frame's client window: hosts the viewer, keeps it filling the client area, loads every
// document through OpenDocument, and is the first stop of every command.

#include "CVisioCtrl.h"

#include "framework/CWnd.h"

// The viewer's child-window identifier.
constexpr UINT IDC_VIEWER = 1000;

class CChildView : public CWnd {
public:
    CChildView();
    ~CChildView() override;

    // Loads a local path or a URL into the viewer with the wait cursor showing; returns the viewer's
    // result. An error of the viewer passes on to the caller.
    bool OpenDocument(QString path);

    CVisioCtrl& GetViewer() { return m_viewer; }

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;

    DECLARE_MESSAGE_MAP()

private:
    CVisioCtrl m_viewer;
};
