#include "ViewerAlert.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QInputEvent>
#include <QMessageBox>

namespace ViewerAlert {

namespace {
Presenter& presenter() {
    static Presenter current;
    return current;
}

// Refuses input of every kind, shortcuts included, and lets everything else pass.
class InputRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride ||
               dynamic_cast<QInputEvent*>(event) != nullptr;
    }
};

// Input that the window system held back during a load would reach the windows only inside the
// alert's event loop, where the alert refuses all of it, a request to close the main window
// included. It is taken in before: a close reaches its window, whose owner decides when to act on
// it; other input is refused, as the alert would refuse it.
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

void Show(QWidget* parent, const QString& text) {
    takeInHeldInput();
    if (presenter()) {
        presenter()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QCoreApplication::translate("ViewerAlert", "Drawing viewer"), text);
}

void SetPresenter(Presenter replacement) {
    presenter() = std::move(replacement);
}

} // namespace ViewerAlert
