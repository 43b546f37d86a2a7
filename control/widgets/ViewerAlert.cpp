#include "control/widgets/ViewerAlert.h"

#include "framework/MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QInputEvent>

namespace DrawingViewer {

namespace ViewerAlert {

namespace {

// Refuses input of every kind, shortcuts included, and lets everything else pass.
class InputRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride ||
               dynamic_cast<QInputEvent*>(event) != nullptr;
    }
};

// Input that the window system held back while a drawing was read would reach the windows only
// inside the alert's event loop, where the alert refuses all of it, a request to close the main
// window included. It is taken in before: a close reaches its window, whose owner decides when to
// act on it; other input is refused, as the alert would refuse it.
void takeInHeldInput() {
    InputRefusal refusal;
    QCoreApplication::instance()->installEventFilter(&refusal);
    // The window system's events are read when the loop is woken.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
    QCoreApplication::processEvents();
}

} // namespace

void show(QWidget* parent, const QString& text) {
    takeInHeldInput();
    MessageBoxRequest request;
    request.caption = QCoreApplication::translate("ViewerAlert", "Drawing viewer");
    request.text = text;
    request.type = MB_OK | MB_ICONEXCLAMATION;
    request.owner = parent;
    AfxShowMessageBox(request);
}

} // namespace ViewerAlert

} // namespace DrawingViewer
