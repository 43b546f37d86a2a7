#include "control/widgets/ViewerAlert.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace DrawingViewer {

namespace ViewerAlert {

namespace {
Presenter& presenter() {
    static Presenter current;
    return current;
}
} // namespace

void show(QWidget* parent, const QString& text) {
    if (presenter()) {
        presenter()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QCoreApplication::translate("ViewerAlert", "Drawing viewer"), text);
}

void setPresenter(Presenter replacement) {
    presenter() = std::move(replacement);
}

} // namespace ViewerAlert

} // namespace DrawingViewer
