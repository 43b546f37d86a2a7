/*
 * Builds the context menu from the command table's rows that have a menu place, in table order,
 * and runs it modally. Each action carries its command in its data. Follow Link entries also carry
 * a link index in a property. choose then reads both back from whichever action the user picked.
 */
#include "control/widgets/ViewerContextMenu.h"

#include <QAction>
#include <QMenu>

namespace DrawingViewer {

namespace {
// The property name that holds a Follow Link entry's index into the state's links.
const char* const kLinkProperty = "drawletLink";
} // namespace

std::optional<ViewerContextMenu::Choice> ViewerContextMenu::choose(QWidget* parent, QPoint globalPos,
                                                                   const ViewerCommandState& state) {
    QMenu menu(parent);
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        if (row.menu == MenuPlace::None) {
            continue;
        }
        // With two or more links, Follow Link becomes a submenu of the links' tips, and each entry
        // keeps its index: links {"A", "B"} give A as link 0 and B as link 1. With one or none,
        // Follow Link is a plain item that isEnabled governs.
        if (row.command == ViewerCommand::FollowLink && state.links.size() > 1) {
            QMenu* links = menu.addMenu(ViewerCommandTable::iconOf(row), ViewerCommandTable::textOf(row));
            for (int link = 0; link < state.links.size(); ++link) {
                QAction* action = links->addAction(state.links[link]);
                action->setData(static_cast<int>(row.command));
                action->setProperty(kLinkProperty, link);
            }
            continue;
        }
        QAction* action = menu.addAction(ViewerCommandTable::textOf(row));
        // Rows whose icon name is empty get no icon.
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
    // exec returns null when the menu is dismissed. Actions without the link property read 0, so
    // their Choice has link 0.
    if (const QAction* chosen = menu.exec(globalPos)) {
        return Choice{static_cast<ViewerCommand>(chosen->data().toInt()),
                      chosen->property(kLinkProperty).toInt()};
    }
    return std::nullopt;
}

} // namespace DrawingViewer
