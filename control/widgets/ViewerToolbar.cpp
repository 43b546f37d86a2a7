/*
 * Rebuilds the toolbar's actions from a ToolbarButtonSet, each made from its command's row, and
 * turns clicks into commandTriggered. Its own right-click menu lists the choosable buttons,
 * checked as m_buttons holds them. Picking one emits buttonsChosen with that button toggled, but
 * the bar changes only when setButtons is called with the set.
 */
#include "control/widgets/ViewerToolbar.h"

#include "control/widgets/ViewerCommandTable.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace DrawingViewer {

ViewerToolbar::ViewerToolbar(QWidget* parent) : QToolBar(parent) {
    setIconSize(QSize(16, 16));
    // Buttons take the style's text placement unless their set says to show text.
    setToolButtonStyle(Qt::ToolButtonFollowStyle);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { showMenu(mapToGlobal(pos)); });
}

void ViewerToolbar::setButtons(const ToolbarButtonSet& buttons, bool gridVisible) {
    m_buttons = buttons;
    // clear() keeps the actions it made; they go once the one that may be calling here (the Grid
    // button) has returned.
    for (QAction* old : actions()) {
        // Only actions the toolbar made are deleted. Actions added from outside are kept and only
        // taken off the bar by clear().
        if (old->parent() == this) {
            old->setObjectName({});
            old->deleteLater();
        }
    }
    clear();
    for (const ToolbarButton button : buttons.buttons()) {
        const ViewerCommandRow* row = ViewerCommandTable::rowOf(button);
        // A button with no command row is drawn as a separator.
        if (!row) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(ViewerCommandTable::iconOf(*row), ViewerCommandTable::textOf(*row));
        action->setObjectName(ToolbarButtonSet::nameOf(button));
        action->setToolTip(ViewerCommandTable::toolTipOf(*row));
        if (row->checkable) {
            action->setCheckable(true);
            action->setChecked(gridVisible);
        }
        connect(action, &QAction::triggered, this,
                [this, command = row->command] { emit commandTriggered(command); });
        if (buttons.showsText(button)) {
            // widgetForAction gives the widget made for the action, and the cast skips any that is
            // not a tool button.
            if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(action))) {
                // The toolbar hands its own style to every button whenever that changes.
                const auto besideIcon = [tool] { tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); };
                besideIcon();
                connect(this, &QToolBar::toolButtonStyleChanged, tool, besideIcon);
            }
        }
    }
}

void ViewerToolbar::showMenu(QPoint globalPos) {
    // While not customizable, a right click on the toolbar does nothing.
    if (!m_customizable) {
        return;
    }
    QMenu menu(this);
    for (const ToolbarButton button : ToolbarButtonSet::choosable()) {
        // Dereferenced without a check, so every choosable button needs a command row.
        QAction* action = menu.addAction(ViewerCommandTable::textOf(*ViewerCommandTable::rowOf(button)));
        action->setCheckable(true);
        action->setChecked(m_buttons.contains(button));
        action->setData(static_cast<int>(button));
    }
    if (QAction* chosen = menu.exec(globalPos)) {
        ToolbarButtonSet changed = m_buttons;
        // Only the chosen button flips. The others keep their place and text setting.
        changed.toggle(static_cast<ToolbarButton>(chosen->data().toInt()));
        emit buttonsChosen(changed);
    }
}

} // namespace DrawingViewer
