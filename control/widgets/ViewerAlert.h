#pragma once
// The one place the viewer shows a message to the user, so tests can capture what would be shown.

#include <QString>
#include <functional>

class QWidget;

namespace DrawingViewer {

namespace ViewerAlert {

using Presenter = std::function<void(QWidget* parent, const QString& text)>;

void show(QWidget* parent, const QString& text);
// Replaces the message box; an empty presenter restores it.
void setPresenter(Presenter presenter);

} // namespace ViewerAlert

} // namespace DrawingViewer
