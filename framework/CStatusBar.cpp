/*
 * Builds the status bar as a QStatusBar whose panes are labels, one per indicator id, kept in
 * m_panes in the order given. An application-wide event filter, made with the window and dropped
 * in OnDestroy, calls UpdateIndicators so the lock-key panes follow the keys.
 */
#include "CStatusBar.h"

#include "LockKeys.h"
#include "Resources.h"
#include "WindowBridge.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace {
// The lock keys change with key presses and while the program is in the background; the
// indicators are brought up to date on those occasions.
class IndicatorRefresh : public QObject {
public:
    explicit IndicatorRefresh(CStatusBar& bar) : m_bar(bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyRelease:
        case QEvent::ApplicationActivate:
        case QEvent::WindowActivate:
            m_bar.UpdateIndicators();
            break;
        default:
            break;
        }
        // Returning false lets every event reach its target as before.
        return false;
    }

private:
    CStatusBar& m_bar;
};
} // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CWnd::CreateEx(0, QString(), QString(), style, QRect(), parent, id);
}

QWidget* CStatusBar::CreateNativeWindow(const CREATESTRUCT&, QWidget* parentWidget) {
    auto* bar = new WindowBridge<QStatusBar>(this, parentWidget);
    bar->setSizeGripEnabled(true);
    // Made here so the filter exists only once the widget does.
    m_lockKeyWatch = std::make_unique<IndicatorRefresh>(*this);
    return bar;
}

void CStatusBar::OnDestroy() {
    m_lockKeyWatch.reset();
    m_panes.clear();
    CControlBar::OnDestroy();
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
    auto* bar = qobject_cast<QStatusBar*>(GetSafeHwnd());
    if (!bar) {
        return false;
    }
    // A second call replaces the earlier panes rather than adding to them.
    for (const Pane& pane : m_panes) {
        bar->removeWidget(pane.label);
        delete pane.label;
    }
    m_panes.clear();
    bool allLoaded = true;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        if (ids[i] == ID_SEPARATOR) {
            // The separator pane stretches to take the spare width and sits on the left;
            // indicators go to the permanent area on the right.
            bar->addWidget(label, 1);
        } else {
            // An indicator keeps the width of its text even while the text is not shown.
            const QString text = AfxLoadString(ids[i]);
            // A missing string still gets a pane, 8 pixels wide from the padding alone, but the
            // call returns false.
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
    // An out-of-range index returns ID_SEPARATOR, the same as the message pane.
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
    // Where the window system does not tell, the indicators stay blank.
    const LockKeyState keys = AfxQueryLockKeys().value_or(LockKeyState{});
    for (const Pane& pane : m_panes) {
        // Only the caps, num and scroll indicators can be on; any other indicator id is always
        // cleared to blank.
        const bool on = (pane.id == ID_INDICATOR_CAPS && keys.capsLock) ||
                        (pane.id == ID_INDICATOR_NUM && keys.numLock) ||
                        (pane.id == ID_INDICATOR_SCRL && keys.scrollLock);
        if (pane.id != ID_SEPARATOR) {
            pane.label->setText(on ? AfxLoadString(pane.id) : QString());
        }
    }
}
