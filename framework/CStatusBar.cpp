#include "CStatusBar.h"

#include "Resources.h"
#include "WindowBridge.h"

#include <QLabel>
#include <QStatusBar>

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CWnd::CreateEx(0, QString(), QString(), style, QRect(), parent, id);
}

QWidget* CStatusBar::CreateNativeWindow(const CREATESTRUCT&, QWidget* parentWidget) {
    auto* bar = new WindowBridge<QStatusBar>(this, parentWidget);
    bar->setSizeGripEnabled(true);
    return bar;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
    auto* bar = qobject_cast<QStatusBar*>(GetSafeHwnd());
    if (!bar) {
        return false;
    }
    for (const Pane& pane : m_panes) {
        bar->removeWidget(pane.label);
        delete pane.label;
    }
    m_panes.clear();
    bool allLoaded = true;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        if (ids[i] == ID_SEPARATOR) {
            bar->addWidget(label, 1);
        } else {
            // An indicator keeps the width of its text even while the text is not shown.
            const QString text = AfxLoadString(ids[i]);
            allLoaded = allLoaded && !text.isEmpty();
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
        m_panes.push_back({ids[i], label});
    }
    UpdateIndicators();
    return allLoaded;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

void CStatusBar::SetPaneText(int index, const QString& text) {
    if (index >= 0 && index < GetCount()) {
        m_panes[static_cast<size_t>(index)].label->setText(text);
    }
}

QString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].label->text() : QString();
}

void CStatusBar::UpdateIndicators() {
    // Qt does not report the lock keys' state, so the indicators stay blank.
    for (const Pane& pane : m_panes) {
        if (pane.id != ID_SEPARATOR) {
            pane.label->clear();
        }
    }
}
