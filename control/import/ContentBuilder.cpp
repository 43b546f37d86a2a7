/*
 * Turns the file's parsed sheets into the document's content. `build` first indexes every master's
 * shapes by ID. For each page it then derives a scale from drawing units to paper inches, reads
 * the layer list, and walks the shape tree with `addShapes`. That walk resolves each shape's
 * master sheet and reads cells through `numberOf`, which falls back to the master. It also chains
 * transforms from group to child and flips y to a top-down page, while `mergedRows` lays the
 * shape's data and hyperlink rows over the master's. Back pages and comment positions are resolved
 * last, once every page's index and scale are known.
 */
#include "control/import/ContentBuilder.h"

#include "control/import/CellNumber.h"
#include "control/import/DataRowText.h"
#include "control/import/SheetRowPlaces.h"

#include <QHash>
#include <QTimeZone>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace ContentBuilder {

namespace {

// A master's shapes by ID, and its top shape, which an instance of no MasterShape inherits from.
struct MasterIndex {
    QString name;
    // Front of the master's shape list, or nullptr for a master with none. Every pointer here
    // points into the DrawingSheets given to `build` and is used only while it runs.
    const ShapeSheet* top = nullptr;
    QHash<quint32, const ShapeSheet*> shapes;
};

// Depth first, so nested group members are found by ID too. When two shapes share an ID, the one
// visited later replaces the earlier one in the hash.
void indexShapes(const std::vector<ShapeSheet>& shapes, MasterIndex& index) {
    for (const ShapeSheet& shape : shapes) {
        index.shapes.insert(shape.id, &shape);
        indexShapes(shape.children, index);
    }
}

// Reads the shape's own cell first, then the master's. A cell that is present but not a finite
// number is passed over: Width "abc" on the shape and "2" on the master gives 2. `found` is false
// only when `fallback` is returned.
double numberOf(const ShapeSheet& shape, const ShapeSheet* master, const QString& cell, double fallback,
                bool* found = nullptr) {
    for (const ShapeSheet* sheet : {&shape, master}) {
        if (!sheet) {
            continue;
        }
        const auto at = sheet->cells.constFind(cell);
        if (at == sheet->cells.cend()) {
            continue;
        }
        const std::optional<double> value = CellNumber::of(at->value);
        if (value && std::isfinite(*value)) {
            if (found) {
                *found = true;
            }
            return *value;
        }
    }
    if (found) {
        *found = false;
    }
    return fallback;
}

// The master's rows with the shape's own over them, by key, in the master's order and then the shape's.
std::vector<SheetRow> mergedRows(const ShapeSheet& shape, const ShapeSheet* master, const QString& section) {
    // Most shapes have neither section: nothing is copied for them.
    std::vector<SheetRow> rows;
    if (master) {
        if (const auto inherited = master->sections.constFind(section);
            inherited != master->sections.cend()) {
            rows = *inherited;
        }
    }
    const auto ownSection = shape.sections.constFind(section);
    if (ownSection == shape.sections.cend()) {
        return rows;
    }
    // `places` is kept in step with `rows`. `first` gives the position of a key's row, below zero
    // for none, and each push_back is followed by `appended`.
    SheetRowPlaces places(rows);
    for (const SheetRow& own : *ownSection) {
        const qsizetype known = places.first(own.key);
        if (known < 0) {
            if (!own.deleted) {
                rows.push_back(own);
                places.appended();
            }
            continue;
        }
        // A deleted row of the shape's removes the inherited one. It is only marked here, so the
        // positions of later keys stay valid until the compaction below.
        if (own.deleted) {
            places.erase(known);
            continue;
        }
        // The shape's cells replace the master's of the same name; the master's other cells stay.
        for (auto cell = own.cells.cbegin(); cell != own.cells.cend(); ++cell) {
            rows[size_t(known)].cells.insert(cell.key(), cell.value());
        }
    }
    // Compacts in place, keeping order and dropping rows marked erased and rows the master itself
    // holds as deleted. Master rows A and B, with the shape deleting B and adding C, give A then
    // C.
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!places.isErased(i) && !rows[i].deleted) {
            if (kept != i) {
                rows[kept] = std::move(rows[i]);
            }
            ++kept;
        }
    }
    rows.resize(kept);
    return rows;
}

// A missing cell gives an empty string.
QString cellValue(const SheetRow& row, const char* name) {
    return row.cells.value(QLatin1String(name)).value;
}

// Only "1" or "true" in any case count as true; "0", "yes" and an empty string do not.
bool isTrue(const QString& value) {
    return value == u"1" || value.compare(u"TRUE", Qt::CaseInsensitive) == 0;
}

// A shape's own transform: from its local coordinates to its parent's, y up as the file has them.
QTransform localTransform(const ShapeSheet& shape, const ShapeSheet* master, double& width, double& height) {
    // Applied left to right: the local pin is moved to the origin, the shape is flipped, it is
    // rotated about the pin, and the pin is placed at PinX/PinY. Width 2, height 1 and pin (5, 5)
    // with no LocPin give a local pin of (1, 0.5), so the corner (0, 0) lands at (4, 4.5).
    width = numberOf(shape, master, QStringLiteral("Width"), 0.0);
    height = numberOf(shape, master, QStringLiteral("Height"), 0.0);
    const double pinX = numberOf(shape, master, QStringLiteral("PinX"), 0.0);
    const double pinY = numberOf(shape, master, QStringLiteral("PinY"), 0.0);
    const double locPinX = numberOf(shape, master, QStringLiteral("LocPinX"), width / 2.0);
    const double locPinY = numberOf(shape, master, QStringLiteral("LocPinY"), height / 2.0);
    const double angle = numberOf(shape, master, QStringLiteral("Angle"), 0.0);
    const bool flipX = numberOf(shape, master, QStringLiteral("FlipX"), 0.0) != 0.0;
    const bool flipY = numberOf(shape, master, QStringLiteral("FlipY"), 0.0) != 0.0;
    QTransform rotation;
    rotation.rotateRadians(angle);
    return QTransform::fromTranslate(-locPinX, -locPinY) *
           QTransform::fromScale(flipX ? -1 : 1, flipY ? -1 : 1) * rotation *
           QTransform::fromTranslate(pinX, pinY);
}

// State shared by one page's recursive walk. `page` is filled as shapes are added.
struct PageBuild {
    ContentPage& page;
    const QHash<quint32, MasterIndex>& masters;
    QHash<QString, int> layerByIndex; // a layer's IX to its place in the page's list
};

void addShapes(const std::vector<ShapeSheet>& sheets, int parent, const MasterIndex* parentMaster,
               const QTransform& parentTransform, PageBuild& build) {
    for (const ShapeSheet& sheet : sheets) {
        // A shape naming a master starts from it, or from its top shape when no MasterShape is
        // given. A shape naming none keeps its parent's master and gets a master sheet only
        // through MasterShape, as members of a master instance's group do. An unknown master ID
        // leaves the shape and its members with no master.
        const MasterIndex* masterIndex = parentMaster;
        const ShapeSheet* master = nullptr;
        if (sheet.hasMaster) {
            const auto found = build.masters.constFind(sheet.master);
            masterIndex = found == build.masters.cend() ? nullptr : &*found;
            if (masterIndex) {
                master =
                    sheet.hasMasterShape ? masterIndex->shapes.value(sheet.masterShape) : masterIndex->top;
            }
        } else if (masterIndex && sheet.hasMasterShape) {
            master = masterIndex->shapes.value(sheet.masterShape);
        }

        ContentShape shape;
        shape.id = sheet.id;
        shape.parent = parent;
        shape.name = sheet.name;
        // The master's name is set only when the shape named a master or a master sheet was found
        // for it.
        if (masterIndex && (sheet.hasMaster || master)) {
            shape.master = masterIndex->name;
        }
        shape.text = (sheet.hasText ? sheet.text : master ? master->text : QString()).trimmed();
        const QString members = sheet.cells.value(QStringLiteral("LayerMember")).value;
        // LayerMember lists layer IX keys separated by semicolons, and it is read from the shape
        // alone. Keys with no layer are skipped, and a repeated key is added once.
        for (const QString& member : members.split(u';', Qt::SkipEmptyParts)) {
            const auto layer = build.layerByIndex.constFind(member.trimmed());
            if (layer != build.layerByIndex.cend() && !shape.layers.contains(*layer)) {
                shape.layers.append(*layer);
            }
        }
        double width = 0.0;
        double height = 0.0;
        // Child transform first, then the parent's, so points go from local to page inches through
        // each enclosing group.
        const QTransform transform = localTransform(sheet, master, width, height) * parentTransform;
        // mapRect gives the axis-aligned box around the rotated or flipped rectangle.
        const QRectF onPage = transform.mapRect(QRectF(0, 0, width, height));
        // The file's y runs up from the page's bottom; the model's down from its top.
        shape.boundsInches = QRectF(onPage.left(), build.page.sizeInches.height() - onPage.bottom(),
                                    onPage.width(), onPage.height());
        for (const SheetRow& row : mergedRows(sheet, master, QStringLiteral("Property"))) {
            ShapeDataRow data;
            data.name = row.key;
            data.label = cellValue(row, "Label");
            const SheetCell value = row.cells.value(QStringLiteral("Value"));
            data.value = value.value;
            data.type = cellValue(row, "Type").toInt();
            data.invisible = isTrue(cellValue(row, "Invisible"));
            data.text = DataRowText::format(value.value, value.unit, data.type);
            shape.data.append(std::move(data));
        }
        for (const SheetRow& row : mergedRows(sheet, master, QStringLiteral("Hyperlink"))) {
            shape.links.append(ShapeLink{cellValue(row, "Description"), cellValue(row, "Address"),
                                         cellValue(row, "SubAddress")});
        }
        // The shape's index is taken before the push, so its members, added next, refer to it as
        // their parent. The result is pre-order: a parent always precedes its members.
        const int index = static_cast<int>(build.page.shapes.size());
        build.page.shapeIndexById.insert(shape.id, index);
        build.page.shapes.push_back(std::move(shape));
        addShapes(sheet.children, index, masterIndex, transform, build);
    }
}

// Sorted by the numeric value of each key, stably; a key that is not a number sorts as 0. Deleted
// rows are skipped before their index is taken, so `byIndex` points at places in the returned
// list.
std::vector<DrawingLayer> layersOf(const PageSheet& sheet, QHash<QString, int>& byIndex) {
    std::vector<SheetRow> rows = sheet.sheet.sections.value(QStringLiteral("Layer"));
    std::ranges::stable_sort(
        rows, [](const SheetRow& a, const SheetRow& b) { return a.key.toInt() < b.key.toInt(); });
    std::vector<DrawingLayer> layers;
    for (const SheetRow& row : rows) {
        if (row.deleted) {
            continue;
        }
        byIndex.insert(row.key, static_cast<int>(layers.size()));
        const QString visible = cellValue(row, "Visible");
        const QString print = cellValue(row, "Print");
        // A layer with no Visible or Print cell is visible or printed.
        layers.push_back(DrawingLayer{cellValue(row, "Name"), visible.isEmpty() || isTrue(visible),
                                      print.isEmpty() || isTrue(print)});
    }
    return layers;
}

// An ISO date with no offset is taken as UTC: setTimeZone keeps the clock fields and reinterprets
// them. Text that does not parse gives an invalid date.
QDateTime dateOf(const QString& text) {
    QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    if (date.isValid() && date.timeSpec() == Qt::LocalTime) {
        date.setTimeZone(QTimeZone::utc());
    }
    return date;
}

} // namespace

DocumentContent build(const DrawingSheets& sheets) {
    QHash<quint32, MasterIndex> masters;
    for (const PageSheet& master : sheets.masters) {
        // A repeated master ID reuses the same entry. Its name and top shape are replaced, and its
        // shapes are added to those already indexed.
        MasterIndex& index = masters[master.id];
        index.name = master.name;
        index.top = master.shapes.empty() ? nullptr : &master.shapes.front();
        indexShapes(master.shapes, index);
    }
    DocumentContent content;
    QHash<quint32, int> pageById;
    std::vector<double> pageScales; // drawing units to the paper's inches
    for (const PageSheet& sheet : sheets.pages) {
        ContentPage page;
        page.name = sheet.name;
        page.background = sheet.background;
        // A page drawn to scale keeps its sizes in drawing units; the paper's inches are what is drawn.
        const double pageScale = numberOf(sheet.sheet, nullptr, QStringLiteral("PageScale"), 1.0);
        // PageScale 1 and DrawingScale 48 give a scale of 1/48, so a PageWidth of 408 becomes 8.5
        // inches. A non-positive value leaves the scale at 1, and the ratio is clamped to between
        // 1e-6 and 1e6.
        const double drawingScale = numberOf(sheet.sheet, nullptr, QStringLiteral("DrawingScale"), 1.0);
        const double scale =
            pageScale > 0.0 && drawingScale > 0.0 ? std::clamp(pageScale / drawingScale, 1e-6, 1e6) : 1.0;
        page.sizeInches = QSizeF(numberOf(sheet.sheet, nullptr, QStringLiteral("PageWidth"), 8.5) * scale,
                                 numberOf(sheet.sheet, nullptr, QStringLiteral("PageHeight"), 11.0) * scale);
        PageBuild build{page, masters, {}};
        page.layers = layersOf(sheet, build.layerByIndex);
        // Top-level shapes start from the page scale, so every bound comes out in paper inches.
        addShapes(sheet.shapes, -1, nullptr, QTransform::fromScale(scale, scale), build);
        // A repeated page ID maps to the later page.
        pageById.insert(sheet.id, static_cast<int>(content.pages.size()));
        content.pages.push_back(std::move(page));
        pageScales.push_back(scale);
    }
    // A second pass, as a back page may come after the page naming it. An unknown ID, or a page
    // naming itself, gives -1.
    for (size_t i = 0; i < sheets.pages.size(); ++i) {
        if (sheets.pages[i].hasBackPage) {
            const int back = pageById.value(sheets.pages[i].backPage, -1);
            content.pages[i].backPage = back == static_cast<int>(i) ? -1 : back;
        }
    }
    for (const CommentSheet& sheet : sheets.comments) {
        DrawingComment comment{sheet.hasPage ? pageById.value(sheet.pageId, -1) : -1,
                               sheet.shapeId,
                               sheet.author,
                               dateOf(sheet.date),
                               sheet.text,
                               std::nullopt};
        // Only a comment on a known page is placed. `pageScales` is indexed like `content.pages`,
        // and y is flipped like the shapes' bounds.
        if (sheet.at && comment.page >= 0) {
            const double scale = pageScales[static_cast<size_t>(comment.page)];
            const QSizeF size = content.pages[static_cast<size_t>(comment.page)].sizeInches;
            // Kept on the page, where its marker can be seen.
            comment.position = QPointF(std::clamp(sheet.at->x() * scale, 0.0, size.width()),
                                       std::clamp(size.height() - sheet.at->y() * scale, 0.0, size.height()));
        }
        content.comments.push_back(std::move(comment));
    }
    return content;
}

} // namespace ContentBuilder

} // namespace DrawingViewer
