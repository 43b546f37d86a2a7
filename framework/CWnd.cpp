/*
 * Binds window objects to QWidgets and keeps a parent-child tree of them next to Qt's own.
 * CreateEx fills a CREATESTRUCT, lets PreCreateWindow change it, has CreateNativeWindow make the
 * widget, records it in the handle map and the parent's child list, applies a registered window
 * class, places the widget in the parent's client area and finally runs OnCreate. CreateControl
 * puts a control from the control registry in place of a widget of the window's own and routes its
 * events to the parent's OnEvent. DestroyWindow tears down the whole subtree in phases, and the
 * object may be deleted by its last step.
 */
#include "CWnd.h"

#include "CWinApp.h"
#include "DispatchControl.h"
#include "HandlerBoundary.h"
#include "OleControlContainer.h"
#include "OleException.h"
#include "WindowBridge.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPalette>
#include <algorithm>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// The part of a hosted control that takes the keys its host hands on: the one last focused in it,
// else the first in the tab order that a click would focus; none when it has no such part.
QWidget* ControlKeyTarget(QWidget* control) {
    // A part qualifies when it is a visible, enabled descendant of the control that accepts focus
    // by click.
    const auto takesFocus = [control](QWidget* part) {
        return part && part != control && control->isAncestorOf(part) && part->isVisibleTo(control) &&
               part->isEnabled() && (part->focusPolicy() & Qt::ClickFocus);
    };
    if (QWidget* last = control->focusWidget(); takesFocus(last)) {
        return last;
    }
    // Walks the focus chain from the control until it wraps back to the control or ends.
    for (QWidget* part = control->nextInFocusChain(); part && part != control;
         part = part->nextInFocusChain()) {
        if (takesFocus(part)) {
            return part;
        }
    }
    return nullptr;
}

// The settings AfxRegisterWndClass records under a class name; CreateEx applies the cursor,
// background and icon.
struct WndClass {
    UINT style = 0;
    int cursor = 0;
    int background = 0;
    QIcon icon;
};

QMap<QString, WndClass>& wndClasses() {
    static QMap<QString, WndClass> classes;
    return classes;
}

// Widget-to-window lookup for FromHandle, filled by attach and emptied for each window by
// DestroyWindow.
QHash<const QWidget*, CWnd*>& handleMap() {
    static QHash<const QWidget*, CWnd*> map;
    return map;
}

// Child positions are given in the parent's client area, which a bordered window insets.
QPoint clientOrigin(const QWidget* widget) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    // Only QFrame widgets inset: with a one-pixel box frame the origin is (1,1), so a child asked
    // for at (10,10) lands at (11,11).
    return frame ? frame->contentsRect().topLeft() : QPoint();
}
} // namespace

QString AfxRegisterWndClass(UINT classStyle, int cursor, int backgroundBrush, const QIcon& icon) {
    // The name is the four values in hex, so equal arguments give the same name and
    // re-registration overwrites; style 0, IDC_ARROW (32512), COLOR_WINDOW + 1 and no icon give
    // "Afx:0:7f00:6:0".
    const QString name = QStringLiteral("Afx:%1:%2:%3:%4")
                             .arg(classStyle, 0, 16)
                             .arg(cursor, 0, 16)
                             .arg(backgroundBrush, 0, 16)
                             .arg(icon.isNull() ? 0 : icon.cacheKey(), 0, 16);
    wndClasses().insert(name, WndClass{classStyle, cursor, backgroundBrush, icon});
    return name;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The subtree goes first; the links are then cut so neither the parent nor remaining children
    // point at this object.
    if (IsWindow()) {
        DestroyWindow();
    }
    detachFromParent();
    for (CWnd* child : m_children) {
        child->m_parent = nullptr;
    }
}

bool CWnd::Create(const QString& className, const QString& windowName, DWORD style, const QRect& rect,
                  CWnd* parent, UINT id, void*) {
    // Create always makes a child window.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

bool CWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

int CWnd::OnCreate(CREATESTRUCT*) {
    return 0;
}

void CWnd::OnSize(UINT, int, int) {}

void CWnd::OnSetFocus(CWnd*) {}

void CWnd::OnClose() {
    DestroyWindow();
}

QWidget* CWnd::CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget) {
    auto* widget = new WindowBridge<QFrame>(this, parentWidget);
    // A client edge takes precedence when both it and WS_BORDER are set.
    if (cs.dwExStyle & WS_EX_CLIENTEDGE) {
        widget->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else if (cs.style & WS_BORDER) {
        widget->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    return widget;
}

void CWnd::attach(QWidget* widget, const CREATESTRUCT& cs) {
    m_widget = widget;
    m_id = cs.id;
    m_style = cs.style;
    m_exStyle = cs.dwExStyle;
    // The parent link is recorded before OnCreate runs, so a creating window already appears among
    // its parent's children.
    m_parent = cs.hwndParent;
    if (m_parent) {
        m_parent->m_children.push_back(this);
    }
    handleMap().insert(widget, this);
}

bool CWnd::CreateEx(DWORD exStyle, const QString& className, const QString& windowName, DWORD style,
                    const QRect& rect, CWnd* parent, UINT id, void* param) {
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.id = id;
    cs.x = rect.x();
    cs.y = rect.y();
    cs.cx = rect.width();
    cs.cy = rect.height();
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Nothing exists yet, so an exception here only fails the creation.
    try {
        if (!PreCreateWindow(cs)) {
            return false;
        }
    } catch (...) {
        return false;
    }

    // Read after PreCreateWindow, which may have changed the parent.
    QWidget* parentWidget = cs.hwndParent ? cs.hwndParent->GetSafeHwnd() : nullptr;
    QWidget* widget = CreateNativeWindow(cs, parentWidget);
    attach(widget, cs);
    // Unregistered class names, the empty one included, apply nothing; of the class settings only
    // the arrow cursor and the window-colour background have an effect.
    const auto cls = wndClasses().constFind(cs.lpszClass);
    if (cls != wndClasses().constEnd()) {
        if (cls->cursor == IDC_ARROW) {
            widget->setCursor(Qt::ArrowCursor);
        }
        if (cls->background == COLOR_WINDOW + 1) {
            widget->setBackgroundRole(QPalette::Base);
            widget->setAutoFillBackground(true);
        }
        if (!cls->icon.isNull()) {
            widget->setWindowIcon(cls->icon);
        }
    }
    if (!cs.lpszName.isEmpty()) {
        widget->setWindowTitle(cs.lpszName);
    }
    if (parentWidget) {
        // The parent hears of the child before the child's OnCreate runs.
        widget->setGeometry(QRect(clientOrigin(parentWidget) + QPoint(cs.x, cs.y), QSize(cs.cx, cs.cy)));
        cs.hwndParent->OnChildCreated(this);
    } else if (cs.cx > 0 && cs.cy > 0) {
        widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    }

    // An error raised while the window creates itself fails the creation without a message.
    int result = -1;
    try {
        result = OnCreate(&cs);
    } catch (...) {
        result = -1;
    }
    // Only -1 fails; any other value from OnCreate counts as success.
    if (result == -1) {
        DestroyWindow(); // may delete this object (PostNcDestroy); touch nothing after it
        return false;
    }
    // m_widget is checked because OnCreate may already have destroyed the window.
    if ((cs.style & WS_VISIBLE) && m_widget) {
        m_widget->setVisible(true);
    }
    return true;
}

bool CWnd::CreateControl(const QString& clsid, const QString& windowName, DWORD style, const QRect& rect,
                         CWnd* parent, UINT id) {
    if (!AfxControlContainerEnabled() || !parent || !parent->IsWindow()) {
        return false;
    }
    const ControlFactory factory = AfxFindControlClass(clsid);
    if (!factory) {
        return false;
    }
    std::unique_ptr<IDispatchControl> control;
    try {
        // The control's window is made a child of the parent's widget.
        control = factory(parent->GetSafeHwnd());
    } catch (...) {
        return false;
    }
    if (!control || !control->Widget()) {
        return false;
    }
    CREATESTRUCT cs;
    cs.hwndParent = parent;
    cs.id = id;
    cs.style = style;
    cs.lpszName = windowName;
    QWidget* widget = control->Widget();
    m_control = std::move(control);
    // DestroyWindow then leaves the widget to the control, which deletes it when reset.
    m_ownsWidget = false;
    attach(widget, cs);
    // The rectangle is relative to the parent's client area, as in CreateEx.
    widget->setGeometry(QRect(clientOrigin(parent->GetSafeHwnd()) + rect.topLeft(), rect.size()));
    // The control's events go to the parent's event-sink entries for this control's id.
    m_control->Advise([this](DISPID event, const QVariantList& args) -> HRESULT {
        // The parent is read at each event, so an event arriving after the window is detached
        // returns S_OK unhandled.
        CWnd* host = m_parent;
        if (!host) {
            return S_OK;
        }
        // The handler runs inside the handler boundary, whose result becomes the control's event
        // result.
        return AfxCallHandler(HandlerKind::Event, [&] { host->OnEvent(m_id, event, args); });
    });
    widget->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

void CWnd::collectSubtree(std::vector<CWnd*>& windows) {
    // Preorder: a window with children B (itself holding C) and D yields this, B, C, D; reversed,
    // every child precedes its parent.
    windows.push_back(this);
    const std::vector<CWnd*> children = m_children;
    for (CWnd* child : children) {
        child->collectSubtree(windows);
    }
}

void CWnd::detachFromParent() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
}

bool CWnd::DestroyWindow() {
    // The flag makes re-entrant calls fail, such as an OnDestroy destroying its own window or an
    // ancestor.
    if (!IsWindow() || m_destroying) {
        return false;
    }
    std::vector<CWnd*> windows;
    collectSubtree(windows);
    // The whole subtree is marked first, so a DestroyWindow on any part of it from an OnDestroy
    // returns false.
    for (CWnd* wnd : windows) {
        wnd->m_destroying = true;
    }
    // The destruction notice reaches the window before its children, while all of them exist.
    for (CWnd* wnd : windows) {
        AfxCallHandler(HandlerKind::Message, [wnd] { wnd->OnDestroy(); });
    }
    // The widgets go next. A widget may be inside one of its own event handlers (a close box, a
    // menu command), so it is hidden now and deleted once control is back in the event loop.
    QPointer<QWidget> top = m_widget;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        CWnd* wnd = *it;
        // The widget leaves the map now, so FromHandle gives null during the deferred deletion.
        handleMap().remove(wnd->m_widget.data());
        if (auto* bridge = dynamic_cast<WindowBridgeBase*>(wnd->m_widget.data())) {
            bridge->Detach();
        }
        if (wnd->m_control) {
            // The sink is cleared before the control goes, so events raised during its teardown
            // reach no window.
            wnd->m_control->Advise({});
            wnd->m_control.reset(); // takes the control's widget with it
        }
        wnd->m_widget.clear();
    }
    // Only the top widget is deleted; child widgets go with it as its Qt children. For a hosted
    // control the pointer is already null.
    if (top && m_ownsWidget) {
        top->hide();
        top->setParent(nullptr);
        top->deleteLater();
    }
    // Children first, then this window; a frame deletes itself here.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        CWnd* wnd = *it;
        // Flags are cleared before any PostNcDestroy, which may delete the objects.
        wnd->m_destroying = false;
        if (wnd != this) {
            wnd->detachFromParent();
        }
    }
    detachFromParent();
    CWinApp* app = AfxGetApp();
    // Read before PostNcDestroy, which may delete this object.
    const bool wasMainWindow = app && app->m_pMainWnd == this;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it != this) {
            (*it)->PostNcDestroy();
        }
    }
    // Destroying the main window clears it and ends the message loop with code 0.
    if (wasMainWindow) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    // Last step; this object may no longer exist afterwards.
    PostNcDestroy();
    return true;
}

QRect CWnd::GetClientRect() const {
    if (!m_widget) {
        return {};
    }
    const auto* frame = qobject_cast<const QFrame*>(m_widget.data());
    // The client area starts at (0,0) and excludes the frame's border.
    return QRect(QPoint(0, 0), frame ? frame->contentsRect().size() : m_widget->size());
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
    if (!m_widget) {
        return;
    }
    const QPoint origin =
        m_widget->parentWidget() && !m_widget->isWindow() ? clientOrigin(m_widget->parentWidget()) : QPoint();
    m_widget->setGeometry(QRect(origin + QPoint(x, y), QSize(cx, cy)));
    if (repaint) {
        m_widget->update();
    }
}

void CWnd::Invalidate(bool) {
    if (m_widget) {
        m_widget->update();
    }
}

void CWnd::UpdateWindow() {
    if (m_widget) {
        m_widget->repaint();
    }
}

bool CWnd::ShowWindow(int cmd) {
    if (!m_widget) {
        return false;
    }
    const bool wasVisible = m_widget->isVisible();
    // Every command other than SW_HIDE shows the window; the result is the previous visibility.
    m_widget->setVisible(cmd != SW_HIDE);
    return wasVisible;
}

void CWnd::SetFocus() {
    if (m_widget) {
        m_widget->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* CWnd::HostedControlKeyTarget() const {
    for (const CWnd* child : m_children) {
        // Children are searched in creation order; the first visible hosted control decides, even
        // when it has no part to take keys.
        if (child->m_control && child->m_widget && child->m_widget->isVisibleTo(m_widget)) {
            return ControlKeyTarget(child->m_widget);
        }
    }
    return nullptr;
}

void CWnd::SetIcon(const QIcon& icon, bool) {
    if (m_widget) {
        m_widget->setWindowIcon(icon);
    }
}

void CWnd::SetWindowText(const QString& text) {
    if (m_widget) {
        m_widget->setWindowTitle(text);
    }
}

QString CWnd::GetWindowText() const {
    return m_widget ? m_widget->windowTitle() : QString();
}

CWnd* CWnd::FromHandle(const QWidget* widget) {
    // Null for a widget that was never attached or whose window is destroyed.
    return handleMap().value(widget, nullptr);
}

void CWnd::SendSize() {
    // OnSize receives the client size, not the widget's outer size.
    const QRect client = GetClientRect();
    AfxCallHandler(HandlerKind::Message, [&] { OnSize(SIZE_RESTORED, client.width(), client.height()); });
}

void CWnd::SendPaint() {
    AfxCallHandler(HandlerKind::Message, [&] { OnPaint(); });
}

void CWnd::SendSetFocus() {
    AfxCallHandler(HandlerKind::Message, [&] { OnSetFocus(nullptr); });
}

void CWnd::SendClose() {
    AfxCallHandler(HandlerKind::Message, [&] { OnClose(); });
}

QVariant CWnd::InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, const QVariantList& args) {
    if (!m_control) {
        // A window hosting no control fails every dispatch call with E_UNEXPECTED.
        AfxThrowOleException(E_UNEXPECTED);
    }
    const QVariant result = m_control->Invoke(dispid, flags, args);
    return AfxConvertVariant(result, vtRet);
}

QVariant CWnd::GetProperty(DISPID dispid, VARTYPE vtProp) {
    return InvokeHelper(dispid, DISPATCH_PROPERTYGET, vtProp);
}

void CWnd::SetProperty(DISPID dispid, VARTYPE vtProp, const QVariant& value) {
    // The value is converted to the property's type before the put; the put's result is not used.
    InvokeHelper(dispid, DISPATCH_PROPERTYPUT, VT_EMPTY, {AfxConvertVariant(value, vtProp)});
}
