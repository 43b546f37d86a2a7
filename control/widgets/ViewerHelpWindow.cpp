/*
 * Shows the control's built-in help, fixed translated HTML in a text browser, in a non-modal
 * dialog with a Close button. html() is static so the text can be had without making the dialog.
 */
#include "control/widgets/ViewerHelpWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace DrawingViewer {

ViewerHelpWindow::ViewerHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Drawing Viewer Help"));
    // Not modal, so the viewer can still be used while the help is open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("helpText"));
    // The browser does not navigate when an anchor is clicked, so the page stays as set here.
    browser->setOpenLinks(false);
    browser->setHtml(html());
    layout->addWidget(browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button is in the reject role. Being tied to close(), it hides the dialog without
    // ending any event loop.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(460, 420);
}

QString ViewerHelpWindow::html() {
    // Two separately translated pieces joined together. The keys named here are not read from the
    // command table, so a key changed there must be changed in this text too.
    return tr("<h3>Viewing a drawing</h3>"
              "<p><b>Zoom:</b> hold Ctrl and turn the mouse wheel, or press + and -. The zoom follows the "
              "pointer. <i>Fit Page</i> shows the whole page, <i>Fit Width</i> its full width.</p>"
              "<p><b>Pan:</b> drag the page with the left mouse button, turn the mouse wheel, or use the "
              "scroll bars and the arrow keys.</p>"
              "<p><b>Pages:</b> click a page tab, or use the toolbar's page buttons.</p>"
              "<h3>Keys</h3><table>"
              "<tr><td>+ / -</td><td>zoom in / out</td></tr>"
              "<tr><td>Page Down / Page Up</td><td>next / previous page</td></tr>"
              "<tr><td>Home / End</td><td>first / last page</td></tr>"
              "<tr><td>Arrow keys</td><td>scroll</td></tr></table>"
              "<p>Right-click the toolbar to choose its buttons, and the page for zoom, page and "
              "property commands.</p>") +
           tr("<h3>Finding, copying and printing</h3><table>"
              "<tr><td>Ctrl+F</td><td>find a text on every page, as you type</td></tr>"
              "<tr><td>Return / Shift+Return, F3 / Shift+F3</td><td>next / previous match</td></tr>"
              "<tr><td>Escape</td><td>close the find bar</td></tr>"
              "<tr><td>Ctrl+C</td><td>copy the text of the shape you clicked</td></tr>"
              "<tr><td>Ctrl+P</td><td>print, or print to a PDF file</td></tr></table>");
}

} // namespace DrawingViewer
