#pragma once
// The one place the viewer shows a message to the user. It goes through the framework's message box,
// so whatever replaces that box (a test's capture) sees the viewer's alerts too.

#include <QString>

class QWidget;

namespace DrawingViewer {

namespace ViewerAlert {

void show(QWidget* parent, const QString& text);

} // namespace ViewerAlert

} // namespace DrawingViewer
