#pragma once
// The viewer's context menu: the commands the table places in it, in its order, each enabled as
// the viewer's state allows.

#include "control/widgets/ViewerCommand.h"
#include "control/widgets/ViewerCommandTable.h"

#include <QPoint>
#include <optional>

class QWidget;

namespace DrawingViewer {

namespace ViewerContextMenu {

// Shows the menu at `globalPos` and returns the command chosen, if any.
std::optional<ViewerCommand> choose(QWidget* parent, QPoint globalPos, const ViewerCommandState& state);

} // namespace ViewerContextMenu

} // namespace DrawingViewer
