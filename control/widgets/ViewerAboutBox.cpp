/*
 * Shows a dialog with a selectable label holding text() and an OK button that closes it. text()
 * fills in the viewer's and libvisio's versions from build macros, with fallbacks when the build
 * does not define them.
 */
#include "control/widgets/ViewerAboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace DrawingViewer {

#ifndef DRAWLET_LIBVISIO_VERSION
// The fallback when the build passes no libvisio version.
#define DRAWLET_LIBVISIO_VERSION "unknown"
#endif
#ifndef DRAWLET_CONTROL_VERSION
#define DRAWLET_CONTROL_VERSION "1.0"
#endif

ViewerAboutBox::ViewerAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About the Drawing Viewer"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text(), this);
    label->setObjectName(QStringLiteral("aboutText"));
    // Selectable, so the user can copy the version line.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString ViewerAboutBox::text() {
    // With both arguments in one arg() call, a version that itself contains "%2" is not
    // substituted again.
    return tr("Drawlet Drawing Viewer %1\nReads Visio drawings with libvisio %2 and librevenge.")
        .arg(QStringLiteral(DRAWLET_CONTROL_VERSION), QStringLiteral(DRAWLET_LIBVISIO_VERSION));
}

} // namespace DrawingViewer
