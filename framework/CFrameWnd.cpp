/*
 * Runs a main frame window over a QMainWindow. LoadFrame creates the window, whose menu bar
 * CreateNativeWindow builds from the menu resource, then installs the accelerators and the idle
 * status text. Menus and shortcuts find the frame through frameOf on their window and call
 * OnInitMenuPopup or OnCommand. OnCommand checks a command's update state before running it,
 * routing through the frame's maps and then the application's. A close requested while commands
 * run is held until the last one ends, and the frame deletes itself in PostNcDestroy.
 */
#include "CFrameWnd.h"

#include "CCmdUI.h"
#include "CControlBar.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CWinApp.h"
#include "CommandItem.h"
#include "HandlerBoundary.h"
#include "Resources.h"
#include "WindowBridge.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;

// The frame of a main window still attached to it; null once the frame's window is destroyed. The
// menus and shortcuts of the window outlive the frame object until the event loop deletes them, so
// their handlers find the frame through the window, never through a frame pointer of their own.
CFrameWnd* frameOf(const QWidget* window) {
    // Null when the window is attached to no object, or to one that is not a frame.
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(window));
}

// Qt's main window offers a context menu on its menu bar and between its bars, with a check item
// for each bar: the toolbar that is never to be seen among them, without a label. The frame's bars
// are shown and hidden by the frame's own commands only.
class FrameWindow : public WindowBridge<QMainWindow> {
public:
    using WindowBridge::WindowBridge;
    QMenu* createPopupMenu() override { return nullptr; }
};
} // namespace

// Each bar command's id equals its bar's control id; the single-id ranges pass that id on to
// OnBarCheck.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    m_nIDResource = resourceId;
    m_runningCommands = 0;
    m_closeHeld = false;
    // The title is the first newline-separated part of the resource string; for "App\nDoc" it is
    // "App".
    m_strTitle = AfxLoadString(resourceId).section(QLatin1Char('\n'), 0, 0);
    if (!CreateEx(0, QString(), m_strTitle, style, QRect(), parent, 0, context)) {
        return false; // this object is gone
    }
    loadAccelerators();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return true;
}

QWidget* CFrameWnd::CreateNativeWindow(const CREATESTRUCT&, QWidget* parentWidget) {
    auto* window = new FrameWindow(this, parentWidget);
    window->setDockNestingEnabled(false);
    // The system's default size for a new main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window->resize(screen->availableGeometry().size() * 2 / 3);
    }
    buildMenuBar(window);
    return window;
}

QMainWindow* CFrameWnd::GetMainWindow() const {
    return qobject_cast<QMainWindow*>(GetSafeHwnd());
}

QMenuBar* CFrameWnd::GetMenuBar() const {
    QMainWindow* window = GetMainWindow();
    return window && window->menuWidget() ? window->menuBar() : nullptr;
}

void CFrameWnd::buildMenuBar(QMainWindow* window) {
    const MenuResource* rows = AfxFindMenu(m_nIDResource);
    if (!rows) {
        return;
    }
    QMenuBar* bar = window->menuBar();
    std::vector<QMenu*> open; // the popup opened at each level
    for (const MenuItemResource& row : *rows) {
        // open holds one popup per level. Resizing to the row's level drops deeper popups, so the
        // row's parent is the last one kept. After a level-0 command, a level-2 row finds two
        // empty slots and is skipped, and so is any row beneath it.
        open.resize(static_cast<size_t>(row.level));
        QMenu* parentMenu = row.level > 0 ? open.back() : nullptr;
        if (row.level > 0 && !parentMenu) {
            continue; // a row without its popup
        }
        switch (row.kind) {
        case MenuItemKind::Popup: {
            QMenu* menu = parentMenu ? parentMenu->addMenu(row.text) : bar->addMenu(row.text);
            connectMenu(window, menu, row.level == 0);
            open.push_back(menu);
            break;
        }
        case MenuItemKind::Separator:
            // Separators at the top level are dropped.
            if (parentMenu) {
                parentMenu->addSeparator();
            }
            break;
        case MenuItemKind::Command: {
            QAction* action = parentMenu ? parentMenu->addAction(row.text) : bar->addAction(row.text);
            // connectMenu and OnInitMenuPopup read the command id from this property.
            action->setProperty(kCommandProperty, row.id);
            break;
        }
        }
    }
}

void CFrameWnd::connectMenu(QWidget* window, QMenu* menu, bool topLevel) {
    // Qt repeats a submenu's signals on its parent menus; each menu acts only on its own items.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [window, menu] {
        if (CFrameWnd* frame = frameOf(window)) {
            frame->OnInitMenuPopup(menu);
        }
    });
    QObject::connect(menu, &QMenu::triggered, menu, [window, menu](QAction* action) {
        const QVariant command = action->property(kCommandProperty);
        CFrameWnd* frame = frameOf(window);
        // The contains check stops a submenu's action from being handled again by each parent
        // menu. Actions without a command id are skipped.
        if (frame && menu->actions().contains(action) && command.isValid()) {
            frame->OnCommand(command.toUInt());
        }
    });
    QObject::connect(menu, &QMenu::hovered, menu, [window, menu](QAction* action) {
        CFrameWnd* frame = frameOf(window);
        if (!frame || !menu->actions().contains(action)) {
            return;
        }
        const QVariant command = action->property(kCommandProperty);
        // Submenu entries and items without an id clear the prompt.
        frame->SetMessageText(action->menu() || !command.isValid() ? QString() : GetPrompt(command.toUInt()));
    });
    if (topLevel) {
        QObject::connect(menu, &QMenu::aboutToHide, menu, [window] {
            if (CFrameWnd* frame = frameOf(window)) {
                frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            }
        });
    }
}

void CFrameWnd::loadAccelerators() {
    const auto* table = AfxFindAccelerators(m_nIDResource);
    QWidget* window = GetSafeHwnd();
    if (!table || !window) {
        return;
    }
    for (const AcceleratorResource& accel : *table) {
        auto* shortcut = new QShortcut(QKeySequence(accel.keys), window);
        // The shortcut fires anywhere in the frame's window. With auto-repeat off, holding the
        // keys runs the command once.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        const UINT command = accel.command;
        QObject::connect(shortcut, &QShortcut::activated, window, [window, command] {
            if (CFrameWnd* frame = frameOf(window)) {
                frame->OnCommand(command);
            }
        });
    }
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CWnd::OnCmdMsg(id, code, extra, info)) {
        return true;
    }
    CWinApp* app = AfxGetApp();
    // The application is the last target; without an application object the message goes
    // unhandled.
    return app && app->OnCmdMsg(id, code, extra, info);
}

void CFrameWnd::OnCommand(UINT id) {
    // QPointer becomes null if the command deletes the window; frameOf then finds no frame.
    const QPointer<QWidget> window = GetSafeHwnd();
    ++m_runningCommands;
    AfxCallHandler(HandlerKind::Command, [this, id] {
        CTestCmdUI state;
        state.m_nID = id;
        // A disabling update handler stops the command here, as it would grey out a menu item.
        // Without an update handler, m_bEnabled stays true and the command runs.
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) {
            return;
        }
        OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); // may destroy this frame
    });
    if (frameOf(window) != this) {
        return; // the command destroyed the frame, and the frame deleted itself
    }
    --m_runningCommands;
    // The count covers nested commands. If a command runs another, the count reaches 2, and a
    // close held meanwhile is sent only after the outer command brings it back to 0.
    if (m_runningCommands == 0 && m_closeHeld) {
        m_closeHeld = false;
        SendClose();
    }
}

void CFrameWnd::OnClose() {
    // Holding the close keeps the frame alive until OnCommand finishes, and OnCommand then sends
    // the close again.
    if (m_runningCommands > 0) {
        m_closeHeld = true;
        return;
    }
    CWnd::OnClose();
}

void CFrameWnd::OnInitMenuPopup(QMenu* menu) {
    // Held by QPointer because an update handler may delete actions of this menu; deleted ones are
    // skipped below.
    QList<QPointer<QAction>> items;
    for (QAction* action : menu->actions()) {
        items.append(action);
    }
    AfxCallHandler(HandlerKind::Message, [&] {
        for (const QPointer<QAction>& action : items) {
            if (!action || action->isSeparator() || action->menu() ||
                action->property(kRecentFileIndexProperty).isValid()) {
                continue;
            }
            const QVariant command = action->property(kCommandProperty);
            if (!command.isValid()) {
                continue;
            }
            CCmdUI state;
            state.m_nID = command.toUInt();
            state.m_pMenu = menu;
            state.m_pAction = action.data();
            // True: an item with no update handler is enabled only when some command handler
            // exists on the route.
            state.DoUpdate(this, true);
        }
    });
}

void CFrameWnd::OnChildCreated(CWnd* child) {
    QMainWindow* window = GetMainWindow();
    if (!window) {
        return;
    }
    // Toolbars start in the top area, a status bar replaces the window's own, and the child with
    // the first pane id becomes the central widget. Other children are left alone.
    if (auto* toolbar = qobject_cast<QToolBar*>(child->GetSafeHwnd())) {
        window->addToolBar(Qt::TopToolBarArea, toolbar);
    } else if (auto* bar = qobject_cast<QStatusBar*>(child->GetSafeHwnd())) {
        window->setStatusBar(bar);
    } else if (child->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) {
        window->setCentralWidget(child->GetSafeHwnd());
    }
}

std::vector<CControlBar*> CFrameWnd::GetControlBars() const {
    std::vector<CControlBar*> bars;
    for (CWnd* child : GetChildren()) {
        if (auto* bar = dynamic_cast<CControlBar*>(child)) {
            bars.push_back(bar);
        }
    }
    return bars;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : GetControlBars()) {
        if (bar->GetDlgCtrlID() == id) {
            return bar;
        }
    }
    return nullptr;
}

CStatusBar* CFrameWnd::statusBar() const {
    // Null when no child has the status bar id, or that child is not a CStatusBar.
    return dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
}

void CFrameWnd::EnableDocking(DWORD dockStyle) {
    // Only stored; each bar's own EnableDocking decides where that bar may dock.
    m_dockStyle = dockStyle;
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
    QMainWindow* window = GetMainWindow();
    auto* toolbar = bar ? qobject_cast<QToolBar*>(bar->GetSafeHwnd()) : nullptr;
    if (window && toolbar) {
        // A bar that is not a toolbar, or a frame without its window, is left alone.
        window->addToolBar(Qt::TopToolBarArea, toolbar);
    }
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool delay) {
    if (!bar) {
        return;
    }
    if (delay) {
        bar->DelayShow(show);
    } else {
        bar->SetVisible(show);
    }
}

void CFrameWnd::SendShow() {
    // Delayed showing and hiding take effect at the layout pass before the frame appears.
    for (CControlBar* bar : GetControlBars()) {
        bar->ApplyDelayedShow();
    }
}

QString CFrameWnd::GetPrompt(UINT id) {
    // The first newline-separated part of the command's string is its status prompt.
    return AfxLoadString(id).section(QLatin1Char('\n'), 0, 0);
}

void CFrameWnd::SetMessageText(const QString& text) {
    if (CStatusBar* bar = statusBar()) {
        // Pane 0 holds the message; without a status bar the text is dropped.
        bar->SetPaneText(0, text);
    }
}

void CFrameWnd::SetMessageText(UINT stringId) {
    SetMessageText(AfxLoadString(stringId));
}

QString CFrameWnd::GetMessageText() const {
    CStatusBar* bar = statusBar();
    return bar ? bar->GetPaneText(0) : QString();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI) {
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    if (!bar) {
        // No bar has this command's id, so ContinueRouting lets another target on the route handle
        // the update.
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnBarCheck(UINT id) {
    if (CControlBar* bar = GetControlBar(id)) {
        // The toggle goes by IsVisible, so a pending delayed change counts as the current state.
        ShowControlBar(bar, !bar->IsVisible(), false);
    }
}

void CFrameWnd::PostNcDestroy() {
    // The frame owns itself and is deleted once its window is destroyed, which is why OnCommand
    // checks frameOf before touching members again.
    delete this;
}
