/*
 * Makes one action on the window for each command row that has keys and a reach beyond the page
 * view. Each action emits commandTriggered with its row's command.
 */
#include "control/widgets/ViewerShortcuts.h"

#include "control/widgets/ViewerCommandTable.h"

#include <QAction>
#include <QWidget>

namespace DrawingViewer {

ViewerShortcuts::ViewerShortcuts(QWidget* window) : QObject(window) {
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        if (row.reach == KeyReach::PageView || *row.keys == '\0') {
            continue; // the page view's own keys are its input's
        }
        // Parented to the window and added to it, so it lives and works as long as the window
        // does.
        auto* action = new QAction(window);
        action->setShortcuts(ViewerCommandTable::keysOf(row));
        // Window reach fires anywhere in the window. InsideViewer fires only while the focus is in
        // the window widget or its children.
        action->setShortcutContext(row.reach == KeyReach::Window ? Qt::WindowShortcut
                                                                 : Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this,
                [this, command = row.command] { emit commandTriggered(command); });
        window->addAction(action);
    }
}

} // namespace DrawingViewer
