/*
 * Theme icon by name, else the control's bundled SVG of that name.
 */
#include "control/widgets/ViewerIcon.h"

namespace DrawingViewer {

QIcon viewerIcon(const QString& name) {
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/drawlet/control/icons/%1.svg").arg(name)));
}

} // namespace DrawingViewer
