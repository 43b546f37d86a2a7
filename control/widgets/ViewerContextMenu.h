#pragma once
// The viewer's context menu: the commands the table places in it, in its order, each enabled as
// the viewer's state allows. Follow Link, over a shape of several links, opens a list of them.

#include "control/widgets/ViewerCommand.h"
#include "control/widgets/ViewerCommandTable.h"

#include <QPoint>
#include <optional>

class QWidget;

namespace DrawingViewer {

namespace ViewerContextMenu {

struct Choice {
    ViewerCommand command;
    int link = 0; // for Follow Link, which of the state's links
};

// Shows the menu at `globalPos` and returns the command chosen, if any.
std::optional<Choice> choose(QWidget* parent, QPoint globalPos, const ViewerCommandState& state);

} // namespace ViewerContextMenu

} // namespace DrawingViewer
