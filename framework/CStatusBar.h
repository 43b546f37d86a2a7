#pragma once
// A status bar: a message pane followed by indicator panes, each named by a string resource.

#include "CControlBar.h"

#include <QObject>
#include <memory>
#include <vector>

class QLabel;

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;

    using CControlBar::Create; // a window's own Create stays callable beside the bar's
    bool Create(CWnd* parent, DWORD style, UINT id = AFX_IDW_STATUS_BAR);
    // Pane 0 is the message pane (ID_SEPARATOR); the others show their string while their key is on.
    bool SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    void SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    // Shows each lock-key indicator's text while its key is on, where the window system tells.
    void UpdateIndicators();

protected:
    QWidget* CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    // The panes and the watch on the lock keys go with the window: its widget outlives it until the
    // event loop deletes it, and this object may be gone by then (a frame's member).
    void OnDestroy() override;

private:
    struct Pane {
        UINT id;
        QLabel* label; // owned by the status bar widget
    };
    std::vector<Pane> m_panes;
    std::unique_ptr<QObject> m_lockKeyWatch; // exists while the window does
};
