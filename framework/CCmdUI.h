#pragma once
// The object an update handler receives: it enables, checks or renames one user-interface item
// (a menu item or a toolbar button) for the command it stands for.

#include "AfxTypes.h"

#include <QPointer>
#include <QString>

class CCmdTarget;
class QAction;
class QMenu;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    QMenu* m_pMenu = nullptr;     // the menu being updated, if any
    QAction* m_pAction = nullptr; // the item being updated
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const QString& text);
    void ContinueRouting() { m_bContinueRouting = true; }

    // Offers the item to `target`'s update handlers. When none accepts it and `disableIfNoHandler`
    // is set, the item is enabled exactly when some handler on the route accepts the command.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);
};

// Records what the update handlers decide without touching any item: the check the framework makes
// just before a command runs.
class CTestCmdUI : public CCmdUI {
public:
    bool m_bEnabled = true;
    int m_nCheck = 0;
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const QString&) override {}
};
