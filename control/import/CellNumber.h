#pragma once
// A cell's stored value as a number. Every shape's position and size, and every data row, is read
// this way, and QString::toDouble costs a locale's conversion each time: plain decimals, which a
// drawing writes, are read straight from their characters, a text with a character no number holds
// is none at once, and anything else is read as QString::toDouble reads it.

#include <QStringView>

#include <optional>

namespace DrawingViewer {

namespace CellNumber {

// The value when the text is a number as QString::toDouble reads one; nothing otherwise.
std::optional<double> of(QStringView text);

} // namespace CellNumber

} // namespace DrawingViewer
