#pragma once
// The viewer's toolbar: the buttons the ToolbarButtons option names, each made from its command's
// row, and the menu on it where the user shows or hides a button.

#include "control/widgets/ToolbarButtonSet.h"
#include "control/widgets/ViewerCommand.h"

#include <QToolBar>

namespace DrawingViewer {

class ViewerToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit ViewerToolbar(QWidget* parent = nullptr);

    // Makes the buttons anew; the Grid button shows whether the grid is on.
    void setButtons(const ToolbarButtonSet& buttons, bool gridVisible);
    // Whether its menu lets the user choose the buttons.
    void setCustomizable(bool customizable) { m_customizable = customizable; }

signals:
    void commandTriggered(ViewerCommand command);
    // The user showed or hid a button in the toolbar's menu.
    void buttonsChosen(const ToolbarButtonSet& buttons);

private:
    void showMenu(QPoint globalPos);

    ToolbarButtonSet m_buttons;
    bool m_customizable = true;
};

} // namespace DrawingViewer
