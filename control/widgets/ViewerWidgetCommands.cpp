// The viewer's half that its command table runs: zooming, the grid, copying, printing, the Shape
// Data panel, a link from the context menu, and the About box, help and properties dialog.

#include "control/widgets/ViewerWidget.h"

#include "control/widgets/ContentPointer.h"
#include "control/widgets/DrawingPrinter.h"
#include "control/widgets/ShapeDataPanel.h"
#include "control/widgets/ViewerAboutBox.h"
#include "control/widgets/ViewerAlert.h"
#include "control/widgets/ViewerCommandTable.h"
#include "control/widgets/ViewerHelpWindow.h"
#include "control/widgets/ViewerPropertiesDialog.h"

namespace DrawingViewer {

// Passes this widget to the command table as the target the command acts on.
void ViewerWidget::run(ViewerCommand command) {
    ViewerCommandTable::run(command, *this);
}

void ViewerWidget::toggleShapeDataPanel() {
    m_shapeData->setHidden(!m_shapeData->isHidden());
}

void ViewerWidget::copySelection() {
    // The pageCount check keeps page() from being asked for a page of a drawing that has none;
    // with no drawing nothing is copied.
    if (m_drawing && pageCount() > 0) {
        m_drawing->selection().copy(m_drawing->page(m_currentPage));
    }
}

void ViewerWidget::followMenuLink() {
    m_pointer->followMenuLink();
}

void ViewerWidget::print() {
    // Only the Failed outcome can raise the alert, and only while alerts are enabled; every other
    // outcome passes silently.
    if (m_drawing &&
        DrawingPrinter::printWithDialog(this, m_drawing->document(), m_drawing->painter(), m_currentPage) ==
            DrawingPrinter::Outcome::Failed &&
        m_options.alertsEnabled) {
        ViewerAlert::show(this, tr("The drawing could not be printed. Check the printer, or the file "
                                   "name and folder when printing to a file."));
    }
}

void ViewerWidget::zoomBy(double factor) {
    // The centre of the viewport is the point the view zooms about.
    m_view->zoomBy(factor, m_view->viewport()->rect().center());
}

void ViewerWidget::setZoomFromUser(double zoom) {
    m_view->setZoom(zoom);
    // The zoom is read back from the view rather than copied from `zoom`, so m_options holds
    // whatever value the view took.
    m_options.zoom = m_view->zoom();
}

void ViewerWidget::toggleGrid() {
    // The grid is toggled on a copy passed to setOptions, so it changes the same way as any other
    // options change.
    DisplayOptions options = m_options;
    options.gridVisible = !options.gridVisible;
    setOptions(options);
}

void ViewerWidget::showAbout() {
    ViewerAboutBox box(this);
    box.exec();
}

void ViewerWidget::showHelp(int) {
    // m_help is a QPointer, so a destroyed help window reads as null and a new one is made;
    // otherwise the same window is brought forward. The topic is not used.
    if (!m_help) {
        m_help = new ViewerHelpWindow(this);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void ViewerWidget::showProperties() {
    if (!m_options.propertyDialogEnabled) {
        return;
    }
    // The dialog is a temporary and is destroyed as soon as exec returns.
    createPropertiesDialog()->exec();
}

} // namespace DrawingViewer
