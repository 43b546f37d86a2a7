#pragma once
// A shape data row's value as a user reads it, by the row's type: numbers with their units, dates
// in ISO 8601, booleans, durations and currency; strings and lists as they are.

#include <QString>

namespace DrawingViewer {

namespace DataRowText {

// `value` and `unit` as the file stores them; `type` as the row's Type cell numbers it.
QString format(const QString& value, const QString& unit, int type);

} // namespace DataRowText

} // namespace DrawingViewer
