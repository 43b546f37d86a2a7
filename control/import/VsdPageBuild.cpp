#include "control/import/VsdPageBuild.h"

#include "control/import/ContentLimits.h"

namespace DrawingViewer {

namespace VsdSheets {

// Shapes under their groups, by the group ID each names; a shape naming no shape of the page stays
// at the page's top, and a ring of groups naming each other is dropped.
PageSheet PageBuild::finish() {
    for (const NameReference& reference : references) {
        ShapeSheet& owner = reference.shape < 0 ? page.sheet : shapes[size_t(reference.shape)];
        std::vector<SheetRow>& rows = owner.sections[reference.section];
        if (reference.row < rows.size()) {
            rows[reference.row].cells.insert(
                reference.cell, SheetCell{localNames.value(reference.shape).value(reference.name), {}});
        }
    }
    QHash<quint32, size_t> byId;
    for (size_t i = 0; i < shapes.size(); ++i) {
        byId.insert(shapes[i].id, i);
    }
    std::vector<std::vector<size_t>> members(shapes.size());
    std::vector<size_t> top;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto group = byId.constFind(parents[i]);
        if (parents[i] != 0 && group != byId.cend() && *group != i) {
            members[*group].push_back(i);
        } else {
            top.push_back(i);
        }
    }
    const auto nest = [&](const auto& self, size_t index, int depth) -> ShapeSheet {
        ShapeSheet shape = std::move(shapes[index]);
        if (depth < ContentLimits::kDepth) {
            for (size_t member : members[index]) {
                shape.children.push_back(self(self, member, depth + 1));
            }
        }
        return shape;
    };
    for (size_t index : top) {
        page.shapes.push_back(nest(nest, index, 0));
    }
    return std::move(page);
}

} // namespace VsdSheets

} // namespace DrawingViewer
