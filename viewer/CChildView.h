#pragma once
// The frame's client window: hosts the viewer, keeps it filling the client area, loads every
// document through OpenDocument, and is the first stop of every command.

#include "CVisioCtrl.h"

#include "framework/CWnd.h"

#include <QUrl>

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

    // A file or address the desktop hands over (its Open request, a drop): a local file as File >
    // Open opens it, into the recent-file list when it loads; any other address as Open URL does.
    void OpenLocation(const QUrl& location);

    // The viewer's event 6: its toolbar buttons changed. The result is declared, not used.
    virtual bool SaveToolbarButtons();

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;

    void OnFileOpen();
    void OnFileOpenUrl();
    void OnOpenTemplate(UINT id);
    void OnFileClose();
    void OnUpdateFileClose(CCmdUI* cmdUI);
    void OnViewViewerToolbar();
    void OnUpdateViewViewerToolbar(CCmdUI* cmdUI);
    void OnViewViewerProperties();
    void OnUpdateViewViewerProperties(CCmdUI* cmdUI);
    void OnHelpViewerHelp();
    void OnHelpViewerAbout();

    DECLARE_MESSAGE_MAP()

private:
    CVisioCtrl m_viewer;
    // Set once every stored option reached the viewer; a view whose viewer is missing or only
    // partly set up writes nothing back, so the stored values stay as they were.
    bool m_settingsApplied = false;
};
