#include "control/widgets/ViewerContextMenu.h"

#include <QAction>
#include <QMenu>

namespace DrawingViewer {

std::optional<ViewerCommand> ViewerContextMenu::choose(QWidget* parent, QPoint globalPos,
                                                       const ViewerCommandState& state) {
    QMenu menu(parent);
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        if (row.menu == MenuPlace::None) {
            continue;
        }
        QAction* action = menu.addAction(ViewerCommandTable::textOf(row));
        if (*row.icon) {
            action->setIcon(ViewerCommandTable::iconOf(row));
        }
        if (row.menuShowsKey) {
            action->setShortcuts(ViewerCommandTable::keysOf(row));
        }
        action->setEnabled(ViewerCommandTable::isEnabled(row, state));
        if (row.checkable) {
            action->setCheckable(true);
            action->setChecked(state.gridVisible);
        }
        action->setData(static_cast<int>(row.command));
        if (row.menu == MenuPlace::ItemThenSeparator) {
            menu.addSeparator();
        }
    }
    if (const QAction* chosen = menu.exec(globalPos)) {
        return static_cast<ViewerCommand>(chosen->data().toInt());
    }
    return std::nullopt;
}

} // namespace DrawingViewer
