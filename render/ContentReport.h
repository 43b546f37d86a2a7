#pragma once
// What a drawing holds besides its picture, for scripts and indexers: the whole content as one JSON
// object of fixed keys, or each page's text in reading order.

#include "control/model/DrawingDocument.h"

#include <QByteArray>
#include <QString>

namespace DrawingViewer {

namespace ContentReport {

// The JSON object the manual page describes, for the drawing read from `file`, with its layers as
// the file has them.
QByteArray json(const DrawingDocument& document, const QString& file);
// Per page a line "Page: NAME", then the text of each shape drawn on screen, top to bottom and left
// to right; shapes whose layers are all hidden are left out.
QString text(const DrawingDocument& document);

} // namespace ContentReport

} // namespace DrawingViewer
