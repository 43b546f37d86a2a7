/*
 * Reads an XML drawing's parsed tree into DrawingSheets: pages first, then only the masters their
 * shapes name, then the annotations of the page sheets with their reviewers' names. Each page,
 * master or shape sheet goes through readSheet, which sorts its children into keyed row sections,
 * plain cell groups, text and nested shapes; readSheet and readShapes recurse into each other for
 * groups. One Reading counter is carried through every call, so the shape limit holds across pages
 * and masters together. Every list, section, depth and comment count is bounded by ContentLimits.
 */
#include "control/import/VdxSheets.h"

#include "control/import/CellNumber.h"
#include "control/import/ContentLimits.h"
#include "control/import/ContentXml.h"

#include <QSet>
#include <cmath>

namespace DrawingViewer {

namespace VdxSheets {

using namespace ContentXml;

namespace {

// The row elements the content keeps, by the section a package names them under.
const struct {
    const char* element;
    const char* section;
} kRowElements[] = {
    {"Prop", "Property"}, {"Hyperlink", "Hyperlink"}, {"Layer", "Layer"}, {"Annotation", "Annotation"}};

// Maps a row element to its section by the table above; nullptr for any other element, which
// readSheet then takes as a cell group or drops.
const char* sectionOf(const xmlNode* element) {
    for (const auto& row : kRowElements) {
        if (isElement(element, row.element)) {
            return row.section;
        }
    }
    return nullptr;
}

// True when any child is an element; readCells uses it to keep only cells whose content is plain
// text.
bool hasElementChildren(const xmlNode* element) {
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            return true;
        }
    }
    return false;
}

template <typename Cells> void readCells(const xmlNode* element, Cells& cells) {
    for (const xmlNode* cell = element->children; cell; cell = cell->next) {
        if (cell->type != XML_ELEMENT_NODE) {
            continue;
        }
        // Only names keptCellName knows are taken, and a cell holding nested elements is skipped
        // rather than flattened to its text.
        if (const QString* name = keptCellName(cell->name); name && !hasElementChildren(cell)) {
            cells.insert(*name, SheetCell{textOf(cell), attribute(cell, "Unit")});
        }
    }
}

// Shared across the whole read, pages and masters alike, so kShapes caps the document's total
// rather than each list's.
struct Reading {
    int shapes = 0;
};

void readShapes(const xmlNode* shapesElement, std::vector<ShapeSheet>& shapes, Reading& reading, int depth);

void readSheet(const xmlNode* element, ShapeSheet& sheet, Reading& reading, int depth) {
    // Counts cell groups in this sheet only; each nested shape's readSheet starts its own count.
    int groups = 0;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (const char* section = sectionOf(child)) {
            std::vector<SheetRow>& rows = sheet.sections[QLatin1String(section)];
            // A full section drops later rows, but the loop goes on, so text, shapes and groups
            // after them are still read.
            if (rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
                continue;
            }
            SheetRow row;
            // The key prefers NameU, then Name, then IX, then ID; a Prop row with Name="Cost" and
            // IX="0" is keyed "Cost".
            row.key = hasAttribute(child, "NameU")  ? attribute(child, "NameU")
                      : hasAttribute(child, "Name") ? attribute(child, "Name")
                      : hasAttribute(child, "IX")   ? attribute(child, "IX")
                                                    : attribute(child, "ID");
            row.deleted = attribute(child, "Del") == u"1";
            readCells(child, row.cells);
            rows.push_back(std::move(row));
        } else if (isElement(child, "Text")) {
            sheet.text = textOf(child);
            sheet.hasText = true;
        } else if (isElement(child, "Shapes")) {
            // Nested Shapes past kDepth are skipped whole, which also bounds the recursion between
            // readSheet and readShapes.
            if (depth < ContentLimits::kDepth) {
                readShapes(child, sheet.children, reading, depth + 1);
            }
        } else if (!hasAttribute(child, "IX") && groups < ContentLimits::kSectionsPerShape) {
            // A group of single cells: XForm, LayerMem, PageProps, Misc.
            ++groups;
            readCells(child, sheet.cells);
        }
    }
}

ShapeSheet readShape(const xmlNode* element, Reading& reading, int depth) {
    ShapeSheet shape;
    shape.id = unsignedAttribute(element, "ID");
    // Unlike a row's key, a shape's name prefers Name over NameU.
    shape.name = hasAttribute(element, "Name") ? attribute(element, "Name") : attribute(element, "NameU");
    // The flags tell a missing attribute from an ID of zero; addMastersOf relies on hasMaster.
    shape.master = unsignedAttribute(element, "Master", &shape.hasMaster);
    shape.masterShape = unsignedAttribute(element, "MasterShape", &shape.hasMasterShape);
    readSheet(element, shape, reading, depth);
    return shape;
}

void readShapes(const xmlNode* shapesElement, std::vector<ShapeSheet>& shapes, Reading& reading, int depth) {
    for (const xmlNode* child = shapesElement->children; child; child = child->next) {
        // Once the document's shape total is reached, later shapes are skipped, though the loop
        // still runs to the end of the list.
        if (isElement(child, "Shape") && reading.shapes < ContentLimits::kShapes) {
            // Counted before the shape is read, so a group counts ahead of its children.
            ++reading.shapes;
            shapes.push_back(readShape(child, reading, depth));
        }
    }
}

// The pages or masters of a list, each with its shapes; with `wanted`, only the shapes of those IDs.
std::vector<PageSheet> readList(const xmlNode* list, const char* entry, Reading& reading,
                                const QSet<quint32>* wanted = nullptr) {
    std::vector<PageSheet> pages;
    // A missing list gives an empty result.
    for (const xmlNode* child = list ? list->children : nullptr; child; child = child->next) {
        if (!isElement(child, entry) || pages.size() >= size_t(ContentLimits::kPages)) {
            continue;
        }
        PageSheet page;
        readPageAttributes(child, page);
        if (const xmlNode* sheet = childNamed(child, "PageSheet")) {
            readSheet(sheet, page.sheet, reading, 0);
        }
        const xmlNode* shapes = childNamed(child, "Shapes");
        // A master left out by `wanted` still gets its attributes and page sheet, only no shapes.
        if (shapes && (!wanted || wanted->contains(page.id))) {
            readShapes(shapes, page.shapes, reading, 0);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

void addMastersOf(const std::vector<ShapeSheet>& shapes, QSet<quint32>& used) {
    for (const ShapeSheet& shape : shapes) {
        if (shape.hasMaster) {
            used.insert(shape.master);
        }
        // Recurses into group children, so masters used only inside groups are kept too.
        addMastersOf(shape.children, used);
    }
}

// A page's annotations, with their reviewers' names from the document's sheet.
void readAnnotations(const xmlNode* root, DrawingSheets& sheets) {
    QHash<QString, QString> reviewers;
    if (const xmlNode* document = childNamed(root, "DocumentSheet")) {
        for (const xmlNode* row = document->children; row; row = row->next) {
            if (isElement(row, "Reviewer")) {
                SheetMap<SheetCell> cells;
                readCells(row, cells);
                // A later Reviewer row with the same ReviewerID replaces the earlier name.
                reviewers.insert(cells.value(QStringLiteral("ReviewerID")).value,
                                 cells.value(QStringLiteral("Name")).value);
            }
        }
    }
    for (const PageSheet& page : sheets.pages) {
        for (const SheetRow& row : page.sheet.sections.value(QStringLiteral("Annotation"))) {
            // kComments caps the document's total; reaching it ends the walk over every remaining
            // page.
            if (sheets.comments.size() >= size_t(ContentLimits::kComments)) {
                return;
            }
            CommentSheet comment;
            comment.pageId = page.id;
            comment.hasPage = true;
            // A ReviewerID with no Reviewer row gives an empty author.
            comment.author = reviewers.value(row.cells.value(QStringLiteral("ReviewerID")).value);
            comment.date = row.cells.value(QStringLiteral("Date")).value;
            comment.text = row.cells.value(QStringLiteral("Comment")).value;
            const std::optional<double> x = CellNumber::of(row.cells.value(QStringLiteral("X")).value);
            const std::optional<double> y = CellNumber::of(row.cells.value(QStringLiteral("Y")).value);
            // A position is set only when both coordinates parse and are finite; otherwise `at`
            // stays as CommentSheet leaves it.
            if (x && y && std::isfinite(*x) && std::isfinite(*y)) {
                comment.at = QPointF(*x, *y);
            }
            sheets.comments.push_back(std::move(comment));
        }
    }
}

} // namespace

std::optional<DrawingSheets> read(const QByteArray& text) {
    const Document document = ContentXml::parse(text);
    if (!document) {
        return std::nullopt;
    }
    return read(*document);
}

std::optional<DrawingSheets> read(const _xmlDoc& document) {
    // A document declaring an internal or external document type is refused outright.
    if (document.intSubset || document.extSubset) {
        return std::nullopt;
    }
    const xmlNode* root = xmlDocGetRootElement(&document);
    if (!isElement(root, "VisioDocument")) {
        return std::nullopt;
    }
    Reading reading;
    DrawingSheets sheets;
    // Pages are read first: the masters' filter comes from their shapes, and they take from the
    // shared shape limit first.
    sheets.pages = readList(childNamed(root, "Pages"), "Page", reading);
    // Only the masters the pages' shapes are instances of have their shapes read: a drawing keeps
    // every master of its stencils, whose shapes outnumber its pages'.
    QSet<quint32> used;
    for (const PageSheet& page : sheets.pages) {
        addMastersOf(page.shapes, used);
    }
    sheets.masters = readList(childNamed(root, "Masters"), "Master", reading, &used);
    readAnnotations(root, sheets);
    return sheets;
}

} // namespace VdxSheets

} // namespace DrawingViewer
