#include "control/import/VsdUnitCodes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace DrawingViewer {

std::optional<QString> VsdUnitCodes::nameOf(quint8 code) {
    // Page, drawing and type units are the drawing's lengths, stored in inches like every length.
    static constexpr std::array<std::pair<quint8, const char*>, 31> kUnits{{
        {32, ""},   {33, "PER"}, {40, "DATE"}, {42, "ED"},  {43, "EW"},  {44, "ED"},  {45, "EH"},  {46, "EM"},
        {47, "ES"}, {48, "IN"},  {49, "PT"},   {50, "PT"},  {51, "P"},   {63, "IN"},  {64, "IN"},  {65, "IN"},
        {66, "FT"}, {67, "FT"},  {68, "MI"},   {69, "CM"},  {70, "MM"},  {71, "M"},   {72, "KM"},  {73, "IN"},
        {74, "MI"}, {75, "YD"},  {76, "NM"},   {80, "DEG"}, {81, "DEG"}, {82, "DEG"}, {83, "RAD"},
    }};
    const auto found =
        std::find_if(kUnits.begin(), kUnits.end(), [code](const auto& unit) { return unit.first == code; });
    if (found != kUnits.end()) {
        return QString::fromLatin1(found->second);
    }
    return code == 111 ? std::optional<QString>(QString())
                       : std::nullopt; // currency, its code kept elsewhere
}

} // namespace DrawingViewer
