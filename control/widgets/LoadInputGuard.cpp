/*
 * While it lives, filters every event of the application. Keys, wheel, touch, shortcuts and
 * context menus are swallowed. Mouse events pass only over the cancel button and its children. An
 * Escape press requests cancellation. Paint and all other events pass, so the windows keep
 * drawing.
 */
#include "control/widgets/LoadInputGuard.h"

#include "control/fetch/FetchCancel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace DrawingViewer {

LoadInputGuard::LoadInputGuard(FetchCancel& cancel, QWidget* cancelButton)
    : m_cancel(cancel), m_cancelButton(cancelButton) {
    // On the application, so every object's events pass through here first; the destructor removes
    // it.
    qApp->installEventFilter(this);
}

LoadInputGuard::~LoadInputGuard() {
    qApp->removeEventFilter(this);
}

bool LoadInputGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_cancel.cancel();
        }
        // Every key press is swallowed, Escape included once it has cancelled.
        return true;
    case QEvent::ShortcutOverride:
        // Accepted for Escape, so no shortcut of the window (the find bar's Close) takes the key from
        // the key press above.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool onCancel =
            widget && m_cancelButton && (widget == m_cancelButton || m_cancelButton->isAncestorOf(widget));
        // Events for non-widgets are swallowed. Once the button is gone the QPointer is null and
        // all mouse input is swallowed.
        return !onCancel;
    }
    default:
        return false;
    }
}

} // namespace DrawingViewer
