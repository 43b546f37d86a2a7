#pragma once
// The unit codes a binary drawing stores before a number, by the names the XML formats give the same
// units, so that a value reads alike from either.

#include <QString>
#include <optional>

namespace DrawingViewer {

namespace VsdUnitCodes {

// The unit's name ("IN", "MM", "PER"...; empty for a plain number), or none where `code` names no
// unit a number is stored in.
std::optional<QString> nameOf(quint8 code);

} // namespace VsdUnitCodes

} // namespace DrawingViewer
