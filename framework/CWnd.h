#pragma once
// A window of the framework. A CWnd owns one QWidget; creation runs PreCreateWindow, then OnCreate;
// destruction sends OnDestroy to the window first and then to its children, while all of them still
// exist, then removes the widgets and lets each window object run PostNcDestroy, children first.
// A window may also host a control of the control container in place of a widget of its own.

#include "AfxTypes.h"
#include "CCmdTarget.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

class IDispatchControl;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    class CWnd* hwndParent = nullptr;
    UINT id = 0;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    QString lpszName;
    QString lpszClass;
    DWORD dwExStyle = 0;
};

constexpr UINT SIZE_RESTORED = 0;
constexpr int IDC_ARROW = 32512;
constexpr int COLOR_WINDOW = 5;

// Registers a window class: class styles, cursor (IDC_ARROW or 0 for none) and background brush
// (a system colour + 1, or 0 for none). Returns the class name to pass in CREATESTRUCT::lpszClass.
QString AfxRegisterWndClass(UINT classStyle, int cursor = 0, int backgroundBrush = 0, const QIcon& icon = {});

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    virtual bool Create(const QString& className, const QString& windowName, DWORD style, const QRect& rect,
                        CWnd* parent, UINT id, void* context = nullptr);
    bool CreateEx(DWORD exStyle, const QString& className, const QString& windowName, DWORD style,
                  const QRect& rect, CWnd* parent, UINT id, void* param = nullptr);
    // Creates the control registered under `clsid` as this window, a child of `parent`.
    bool CreateControl(const QString& clsid, const QString& windowName, DWORD style, const QRect& rect,
                       CWnd* parent, UINT id);
    virtual bool DestroyWindow();

    QWidget* GetSafeHwnd() const { return m_widget.data(); }
    bool IsWindow() const { return !m_widget.isNull(); }
    UINT GetDlgCtrlID() const { return m_id; }
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    CWnd* GetParent() const { return m_parent; }
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    QRect GetClientRect() const;
    void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
    void Invalidate(bool erase = true);
    void UpdateWindow();
    bool ShowWindow(int cmd);
    void SetFocus();
    // Where the keys go that this window, holding the focus, does not use: the control it hosts, at
    // the part that last had the focus or would take it on a click; none without a hosted control.
    QWidget* HostedControlKeyTarget() const;
    void SetIcon(const QIcon& icon, bool big);
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    static CWnd* FromHandle(const QWidget* widget);

    // Calls member `dispid` of the hosted control and converts the result to `vtRet`. Raises
    // COleException (failure code, also for a result that does not convert) or
    // COleDispatchException (the control's own description).
    QVariant InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, const QVariantList& args = {});
    QVariant GetProperty(DISPID dispid, VARTYPE vtProp);
    void SetProperty(DISPID dispid, VARTYPE vtProp, const QVariant& value);
    IDispatchControl* GetControlUnknown() const { return m_control.get(); }

    // Entry points from the widget's events; each runs its handler inside the handler boundary.
    void SendSize();
    void SendPaint();
    void SendSetFocus();
    void SendClose();
    virtual void SendShow() {}

protected:
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    virtual int OnCreate(CREATESTRUCT* cs);
    virtual void OnDestroy() {}
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnPaint() {}
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnClose();
    virtual void PostNcDestroy() {}
    // Makes the widget of a window being created; frames make a main window.
    virtual QWidget* CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget);
    // A child window was just created; frames place their pane and bars.
    virtual void OnChildCreated(CWnd*) {}

private:
    void attach(QWidget* widget, const CREATESTRUCT& cs);
    void collectSubtree(std::vector<CWnd*>& windows);
    void detachFromParent();

    QPointer<QWidget> m_widget;
    bool m_ownsWidget = true; // false for a hosted control, whose widget goes with the control
    std::unique_ptr<IDispatchControl> m_control;
    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
    UINT m_id = 0;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    bool m_destroying = false;
};
