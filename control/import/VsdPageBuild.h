#pragma once
// A page or master of a binary drawing while its streams are walked: its shapes in file order with
// their groups' IDs, and the cells naming strings that come only after them; nested when the page ends.

#include "control/import/ShapeSheet.h"

#include <QHash>
#include <QString>
#include <vector>

namespace DrawingViewer {

namespace VsdSheets {

// A cell whose string is one of its shape's names, numbered; the names come after the cells.
struct NameReference {
    int shape = -1; // as PageBuild::shapes numbers it, -1 for the page sheet
    QString section;
    size_t row = 0;
    QString cell;
    quint32 name = 0;
};

struct PageBuild {
    PageSheet page;
    bool master = false;
    std::vector<ShapeSheet> shapes;
    std::vector<quint32> parents;
    QHash<int, QHash<quint32, QString>> localNames; // by shape, as NameReference numbers it
    std::vector<NameReference> references;

    // The page with its named cells filled in and its shapes under their groups; spends the build.
    PageSheet finish();
};

} // namespace VsdSheets

} // namespace DrawingViewer
