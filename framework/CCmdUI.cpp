/*
 * Applies an update handler's decisions to one QAction; CTestCmdUI only records them. DoUpdate
 * runs the update route, then settles enabling from whether any command handler exists.
 */
#include "CCmdUI.h"

#include "CCmdTarget.h"

#include <QAction>

void CCmdUI::Enable(bool on) {
    if (m_pAction) {
        m_pAction->setEnabled(on);
    }
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    if (m_pAction) {
        // Once checkable, an action stays checkable, so unchecking it later does not turn it back
        // into a plain item.
        m_pAction->setCheckable(check != 0 || m_pAction->isCheckable());
        m_pAction->setChecked(check != 0);
    }
}

void CCmdUI::SetText(const QString& text) {
    if (m_pAction) {
        m_pAction->setText(text);
    }
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
    // Cleared first so that only an Enable made during this update counts.
    m_bEnableChanged = false;
    const bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Enabling is decided here whenever the update handler left it alone, also when it only checked.
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // With info set, OnCmdMsg only looks for a handler and does not run the command.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

void CTestCmdUI::Enable(bool on) {
    m_bEnabled = on;
    m_bEnableChanged = true;
}

void CTestCmdUI::SetCheck(int check) {
    m_nCheck = check;
}
