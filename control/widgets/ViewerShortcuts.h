#pragma once
// The viewer's own keys that work beyond the page view: one action per key the command table gives
// a reach of the window or of the viewer, on the viewer's window. The host's accelerators use none
// of them.

#include "control/widgets/ViewerCommand.h"

#include <QObject>

class QWidget;

namespace DrawingViewer {

class ViewerShortcuts : public QObject {
    Q_OBJECT
public:
    // The keys act within `window`, as their rows' reach says.
    explicit ViewerShortcuts(QWidget* window);

signals:
    void commandTriggered(ViewerCommand command);
};

} // namespace DrawingViewer
