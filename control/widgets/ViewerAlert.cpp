#include "control/widgets/ViewerAlert.h"

#include "framework/MessageBox.h"

#include <QCoreApplication>

namespace DrawingViewer {

namespace ViewerAlert {

void show(QWidget* parent, const QString& text) {
    MessageBoxRequest request;
    request.caption = QCoreApplication::translate("ViewerAlert", "Drawing viewer");
    request.text = text;
    request.type = MB_OK | MB_ICONEXCLAMATION;
    request.owner = parent;
    AfxShowMessageBox(request);
}

} // namespace ViewerAlert

} // namespace DrawingViewer
