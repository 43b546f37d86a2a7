#pragma once
// The viewer's commands, one row each: the text, icon, keys and tip that the toolbar, the context
// menu and the keys show, where each appears, and what it does. Those three are built from here,
// each by one loop over the rows.

#include "control/widgets/ToolbarButtonSet.h"
#include "control/widgets/ViewerCommand.h"
#include "control/widgets/ViewerCommandTarget.h"

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace DrawingViewer {

// Where a command's keys work: on the page view while it has the focus, whatever the modifiers;
// anywhere in the viewer's window (a host keeps the focus on its own view); or only while the focus
// is inside the viewer, for what acts on what it shows.
enum class KeyReach { PageView, Window, InsideViewer };
// When the context menu offers a command.
enum class Availability { Always, WithDocument, WithSelection, WithPropertyDialog, WithLink };
enum class MenuPlace { None, Item, ItemThenSeparator };

// What decides how the menu and the toolbar show a command at the moment.
struct ViewerCommandState {
    bool hasDocument = false;
    bool hasSelection = false;
    bool propertyDialogEnabled = false;
    bool gridVisible = false;
    // The links under the place the menu was opened, by their tips; several are entries of their own.
    QStringList links{};
};

struct ViewerCommandRow {
    ViewerCommand command;
    std::optional<ToolbarButton> button; // its toolbar button, where it has one
    const char* icon;                    // in the desktop's icon theme; empty for none
    const char* text;                    // untranslated, in the context "DrawingViewer::ViewerWidget"
    const char* keys; // in QKeySequence's portable form, "; " between; the first is the tip's
    KeyReach reach;
    MenuPlace menu;
    Availability availability;
    bool menuShowsKey; // the menu names the key beside the text
    bool checkable;    // shows whether the grid is on
    void (*run)(ViewerCommandTarget& target);
};

namespace ViewerCommandTable {

std::span<const ViewerCommandRow> rows();
const ViewerCommandRow& rowOf(ViewerCommand command);
const ViewerCommandRow* rowOf(ToolbarButton button);

QString textOf(const ViewerCommandRow& row);
// The desktop theme's icon, or the one the control brings along.
QIcon iconOf(const ViewerCommandRow& row);
QList<QKeySequence> keysOf(const ViewerCommandRow& row);
// The text, and the key that does the same where there is one.
QString toolTipOf(const ViewerCommandRow& row);
bool isEnabled(const ViewerCommandRow& row, const ViewerCommandState& state);

void run(ViewerCommand command, ViewerCommandTarget& target);

} // namespace ViewerCommandTable

} // namespace DrawingViewer
