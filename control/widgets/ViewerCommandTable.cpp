/*
 * Holds a row for every ViewerCommand: its toolbar button, icon name, menu text, keys, key reach,
 * menu place, availability, two flags and the action it runs on a ViewerCommandTarget. The
 * functions read rows for text, icons, tooltips and enabling, and run their actions. Rows stand in
 * context-menu order, so walking rows() in order builds the menu. The page view's key handling
 * walks the same rows.
 */
#include "control/widgets/ViewerCommandTable.h"

#include "control/widgets/ViewerIcon.h"

#include "control/widgets/PageGeometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace DrawingViewer {

namespace {

// Must equal the context in each QT_TRANSLATE_NOOP, or textOf finds no translation for the marked
// texts.
constexpr const char* kContext = "DrawingViewer::ViewerWidget";
using TB = ToolbarButton;
using Target = ViewerCommandTarget;
using enum KeyReach;
using enum MenuPlace;
using enum Availability;

// In the context menu's order.
constexpr std::array<ViewerCommandRow, 20> kRows{{
    {ViewerCommand::FollowLink, std::nullopt, "go-jump",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Follow Link"), "", PageView, Item, WithLink, false,
     false, [](Target& t) { t.followMenuLink(); }},
    {ViewerCommand::CopyText, std::nullopt, "", QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Copy Text"),
     "Ctrl+C", InsideViewer, ItemThenSeparator, WithSelection, true, false,
     [](Target& t) { t.copySelection(); }},
    {ViewerCommand::ZoomIn, TB::ZoomIn, "zoom-in",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Zoom In"), "+; =", PageView, Item, WithDocument, false,
     false, [](Target& t) { t.zoomBy(PageGeometry::kZoomStep); }},
    {ViewerCommand::ZoomOut, TB::ZoomOut, "zoom-out",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Zoom Out"), "-", PageView, Item, WithDocument, false,
     false, [](Target& t) { t.zoomBy(1.0 / PageGeometry::kZoomStep); }},
    {ViewerCommand::FitPage, TB::FitPage, "zoom-fit-best",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Fit Page"), "", PageView, Item, WithDocument, false,
     false, [](Target& t) { t.setZoomFromUser(0.0); }},
    {ViewerCommand::FitWidth, TB::FitWidth, "zoom-fit-width",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Fit Width"), "", PageView, Item, WithDocument, false,
     false, [](Target& t) { t.fitWidth(); }},
    {ViewerCommand::ActualSize, TB::ActualSize, "zoom-original",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Actual Size"), "", PageView, ItemThenSeparator,
     WithDocument, false, false, [](Target& t) { t.setZoomFromUser(1.0); }},
    {ViewerCommand::PreviousPage, TB::PreviousPage, "go-previous",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Previous Page"), "PgUp", PageView, Item, WithDocument,
     false, false, [](Target& t) { t.showPage(t.currentPage() - 1); }},
    {ViewerCommand::NextPage, TB::NextPage, "go-next",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Next Page"), "PgDown", PageView, ItemThenSeparator,
     WithDocument, false, false, [](Target& t) { t.showPage(t.currentPage() + 1); }},
    {ViewerCommand::FirstPage, std::nullopt, "", "", "Home", PageView, None, WithDocument, false, false,
     [](Target& t) { t.showPage(0); }},
    {ViewerCommand::LastPage, std::nullopt, "", "", "End", PageView, None, WithDocument, false, false,
     [](Target& t) { t.showPage(t.pageCount() - 1); }},
    {ViewerCommand::Find, TB::Find, "edit-find", QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Find"),
     "Ctrl+F", Window, Item, WithDocument, false, false, [](Target& t) { t.openFind(); }},
    {ViewerCommand::FindNext, std::nullopt, "", "", "F3", Window, None, WithDocument, false, false,
     [](Target& t) { t.findStep(1); }},
    {ViewerCommand::FindPrevious, std::nullopt, "", "", "Shift+F3", Window, None, WithDocument, false, false,
     [](Target& t) { t.findStep(-1); }},
    {ViewerCommand::Print, TB::Print, "document-print",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Print..."), "Ctrl+P", InsideViewer, ItemThenSeparator,
     WithDocument, false, false, [](Target& t) { t.print(); }},
    {ViewerCommand::Grid, TB::Grid, "view-grid", QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Grid"), "",
     PageView, Item, Always, false, true, [](Target& t) { t.toggleGrid(); }},
    {ViewerCommand::Properties, TB::Properties, "document-properties",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Properties"), "", PageView, Item, WithPropertyDialog,
     false, false, [](Target& t) { t.showProperties(); }},
    {ViewerCommand::ShapeData, std::nullopt, "x-office-spreadsheet",
     QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Shape Data"), "", PageView, Item, Always, false, false,
     [](Target& t) { t.toggleShapeDataPanel(); }},
    {ViewerCommand::Help, TB::Help, "help-contents", QT_TRANSLATE_NOOP("DrawingViewer::ViewerWidget", "Help"),
     "", PageView, None, Always, false, false, [](Target& t) { t.showHelp(1); }},
    {ViewerCommand::About, std::nullopt, "", "", "", PageView, None, Always, false, false,
     [](Target& t) { t.showAbout(); }},
}};

} // namespace

// A view of the static array, valid for the whole program, in context-menu order.
std::span<const ViewerCommandRow> ViewerCommandTable::rows() {
    return kRows;
}

// Every command has a row, so the search always finds one; a command added to the enum needs its
// row here before it is looked up.
const ViewerCommandRow& ViewerCommandTable::rowOf(ViewerCommand command) {
    return *std::find_if(kRows.begin(), kRows.end(),
                         [&](const ViewerCommandRow& row) { return row.command == command; });
}

// Every button but Separator has a row, so only Separator gives null.
const ViewerCommandRow* ViewerCommandTable::rowOf(ToolbarButton button) {
    const auto it = std::find_if(kRows.begin(), kRows.end(),
                                 [&](const ViewerCommandRow& row) { return row.button == button; });
    return it != kRows.end() ? &*it : nullptr;
}

QString ViewerCommandTable::textOf(const ViewerCommandRow& row) {
    return QCoreApplication::translate(kContext, row.text);
}

QIcon ViewerCommandTable::iconOf(const ViewerCommandRow& row) {
    return viewerIcon(QString::fromLatin1(row.icon));
}

// Sequences in a row's string are separated by "; ", so ZoomIn's "+; =" gives two.
QList<QKeySequence> ViewerCommandTable::keysOf(const ViewerCommandRow& row) {
    // An empty string reads as one empty sequence, not as none.
    return *row.keys == '\0' ? QList<QKeySequence>()
                             : QKeySequence::listFromString(QString::fromLatin1(row.keys));
}

QString ViewerCommandTable::toolTipOf(const ViewerCommandRow& row) {
    const QList<QKeySequence> keys = keysOf(row);
    // Only the first sequence appears, in the platform's own notation, e.g. "Copy Text (Ctrl+C)".
    return keys.isEmpty()
               ? textOf(row)
               : QStringLiteral("%1 (%2)").arg(textOf(row), keys.first().toString(QKeySequence::NativeText));
}

// Each availability reads its one field of the state; WithLink needs at least one link.
bool ViewerCommandTable::isEnabled(const ViewerCommandRow& row, const ViewerCommandState& state) {
    switch (row.availability) {
    case Availability::Always:
        return true;
    case Availability::WithDocument:
        return state.hasDocument;
    case Availability::WithSelection:
        return state.hasSelection;
    case Availability::WithPropertyDialog:
        return state.propertyDialogEnabled;
    case Availability::WithLink:
        return !state.links.isEmpty();
    }
    // Reached only by a value outside the enum.
    return false;
}

// Runs the row's action on the target, e.g. NextPage calls showPage(currentPage() + 1); the table
// does no range check of its own.
void ViewerCommandTable::run(ViewerCommand command, ViewerCommandTarget& target) {
    rowOf(command).run(target);
}

} // namespace DrawingViewer
