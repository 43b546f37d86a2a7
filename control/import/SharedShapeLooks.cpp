/*
 * Hands out one shared ShapeLook per distinct look. Looks are found by a hash of a few fields,
 * then by full equality, and at most kMostKept are stored for reuse.
 */
#include "control/import/SharedShapeLooks.h"

#include <QHashFunctions>

namespace DrawingViewer {

namespace {
// Over what tells looks apart most often; equality settles the rest.
std::size_t hashOf(const ShapeLook& look) {
    // Hashes a subset of fields with seed 0. Looks equal in these fields land in one bucket, where
    // `shared` compares them in full.
    return qHashMulti(0, look.stroke.visible, look.stroke.color.rgba(), look.stroke.widthInches,
                      int(look.fill.kind), look.fill.color.rgba(), look.shadow.visible,
                      look.startMarker.widthInches, look.endMarker.widthInches);
}
} // namespace

QSharedDataPointer<ShapeLook> SharedShapeLooks::shared(const ShapeLook& look) {
    const std::size_t hash = hashOf(look);
    const auto [first, last] = m_looks.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (*it->second.constData() == look) {
            return it->second;
        }
    }
    QSharedDataPointer<ShapeLook> made(new ShapeLook(look));
    // Once kMostKept looks are stored, a new look is still returned but not stored, so later equal
    // looks get copies of their own.
    if (distinctCount() < kMostKept) {
        m_looks.emplace(hash, made);
    }
    return made;
}

} // namespace DrawingViewer
