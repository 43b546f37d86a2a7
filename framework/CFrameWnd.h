#pragma once
// A frame window: a top-level window with a menu bar built from a menu resource, accelerators,
// control bars docked around one pane, and the status bar's prompts. Commands from the menu,
// accelerators and toolbar buttons arrive at OnCommand and are routed by OnCmdMsg.

#include "CWnd.h"

#include <QString>

class CControlBar;
class CStatusBar;
class QMenu;
class QMenuBar;
class QMainWindow;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)

public:
    CFrameWnd();

    // Creates the frame from resource `resourceId`: its title (the string up to "\n"), its menu and
    // its accelerator table. On failure the frame is destroyed and, being a heap object, deleted.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, void* context = nullptr);

    // The frame's own map, then the application's.
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    // A command chosen from the menu, an accelerator or a toolbar button: its update handler runs
    // first, and a command it leaves disabled does not run. A close of the frame asked for while a
    // command runs (inside a load or a dialog of the command) takes effect when it has returned.
    void OnCommand(UINT id);
    // Runs the update handlers of the items of `menu` before it opens.
    void OnInitMenuPopup(QMenu* menu);

    void EnableDocking(DWORD dockStyle);
    void DockControlBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, bool show, bool delay);
    CControlBar* GetControlBar(UINT id) const;
    std::vector<CControlBar*> GetControlBars() const;

    // The bar layout in the profile sections "<name>-Summary" and "<name>-Bar<n>".
    void LoadBarState(const QString& profileName);
    void SaveBarState(const QString& profileName) const;

    // What the status bar shows for command `id`: its prompt string up to the "\n".
    static QString GetPrompt(UINT id);
    void SetMessageText(const QString& text);
    void SetMessageText(UINT stringId);
    QString GetMessageText() const;
    QMenuBar* GetMenuBar() const;
    QMainWindow* GetMainWindow() const;
    QString GetTitle() const { return m_strTitle; }

    void SendShow() override;

protected:
    // The frame goes only when none of its commands is on the stack: a command that waits in an event
    // loop of its own would otherwise return into a deleted frame.
    void OnClose() override;
    void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    void OnBarCheck(UINT id);
    QWidget* CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void OnChildCreated(CWnd* child) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void buildMenuBar(QMainWindow* window);
    static void connectMenu(QWidget* window, QMenu* menu, bool topLevel);
    void loadAccelerators();
    CStatusBar* statusBar() const;

    UINT m_nIDResource = 0;
    QString m_strTitle;
    DWORD m_dockStyle = 0;
    int m_runningCommands = 0;
    bool m_closeHeld = false;
};
