#pragma once
// Connects a Qt widget to the CWnd that owns it: the widget's events become the window's handlers.
// Once the window lets go of the widget (destruction), the widget forwards nothing.

#include "CWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

class WindowBridgeBase {
public:
    explicit WindowBridgeBase(CWnd* owner) : m_owner(owner) {}
    virtual ~WindowBridgeBase() = default;
    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

private:
    CWnd* m_owner;
};

template <class Base> class WindowBridge : public Base, public WindowBridgeBase {
public:
    template <class... Args>
    explicit WindowBridge(CWnd* owner, Args&&... args)
        : Base(std::forward<Args>(args)...), WindowBridgeBase(owner) {}

protected:
    bool event(QEvent* e) override {
        CWnd* owner = Owner();
        if (!owner) {
            return Base::event(e);
        }
        switch (e->type()) {
        case QEvent::Close:
            e->ignore();
            owner->SendClose();
            return true;
        case QEvent::Resize: {
            const bool handled = Base::event(e);
            owner->SendSize();
            return handled;
        }
        case QEvent::Paint: {
            const bool handled = Base::event(e);
            owner->SendPaint();
            return handled;
        }
        case QEvent::FocusIn: {
            const bool handled = Base::event(e);
            owner->SendSetFocus();
            return handled;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A host keeps the focus on itself; the control it hosts still answers to its own keys. A
            // key the control leaves comes back up to its host, which then takes it as its own.
            if (QWidget* target = owner->HostedControlKeyTarget(); target && !m_handingOnKey) {
                m_handingOnKey = true;
                QCoreApplication::sendEvent(target, e);
                m_handingOnKey = false;
                e->accept(); // it has been up the whole chain of parents already
                return true;
            }
            return Base::event(e);
        case QEvent::Show: {
            owner->SendShow();
            return Base::event(e);
        }
        case QEvent::WindowActivate: {
            const bool handled = Base::event(e);
            // Qt hands the focus back to the last focused child after activation; the window's
            // own focus handler decides after that.
            QTimer::singleShot(0, this, [this] {
                if (CWnd* wnd = Owner(); wnd && this->isActiveWindow()) {
                    wnd->SendSetFocus();
                }
            });
            return handled;
        }
        default:
            return Base::event(e);
        }
    }

private:
    bool m_handingOnKey = false;
};
