#include "control/widgets/ViewerAlert.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace ViewerAlert {

namespace {
Presenter& presenter() {
    static Presenter current;
    return current;
}
} // namespace

void Show(QWidget* parent, const QString& text) {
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
