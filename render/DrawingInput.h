#pragma once
// The drawing a command-line program is given: a path or a file:// URI, as file managers pass both,
// read through the control's importer, with a message a user can act on when it cannot be read.

#include "control/import/DocumentImporter.h"

#include <QString>

namespace DrawingViewer {

namespace DrawingInput {

// The local path `argument` names, or an empty string for a URI that is no local file.
QString localPath(const QString& argument);
// Reads the drawing; on failure `error` says why, naming `argument` as the user gave it.
ImportResult read(const QString& argument, QString& error);

} // namespace DrawingInput

} // namespace DrawingViewer
