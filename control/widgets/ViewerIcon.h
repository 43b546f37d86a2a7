#pragma once

#include <QIcon>

namespace DrawingViewer {

// The desktop theme's icon of this name, or the control's own drawing of it where the theme has none.
QIcon viewerIcon(const QString& name);

} // namespace DrawingViewer
