/*
 * Reads a package drawing's pages, masters and comments from its XML parts, all through one
 * Reading that holds the package, a ReadBudget shared by every part read and a running shape
 * count. The pages list part is read first, each page's shapes coming from the part its
 * relationship names. The masters those shapes are instances of, found through every level of
 * child shapes, are then the only masters whose shape parts are read. After the comments, the
 * package is sought back to its start, and a package with neither pages nor masters gives nothing.
 */
#include "control/import/VsdxSheets.h"

#include "control/import/ContentLimits.h"
#include "control/import/ContentXml.h"
#include "control/import/ShapeSheetSax.h"
#include "control/metafile/ReadBudget.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <librevenge-stream/librevenge-stream.h>

namespace DrawingViewer {

namespace VsdxSheets {

using namespace ContentXml;

namespace {

// Sections of other names are skipped, but they still count toward a shape's limit of sections.
const char* const kKeptSections[] = {"Property", "Hyperlink", "Layer", "Annotation"};

// The comparison is exact and case-sensitive, so "property" is not kept.
bool isKeptSection(const QString& name) {
    for (const char* kept : kKeptSections) {
        if (name == QLatin1String(kept)) {
            return true;
        }
    }
    return false;
}

struct Reading {
    librevenge::RVNGInputStream& package;
    // One budget serves every part this Reading opens, so the pages, masters and comments of a
    // drawing draw on it together.
    ReadBudget budget{ContentLimits::kLargestPart * 4, ContentLimits::kLargestPart};
    // Passed by reference to each ShapeSheetSax call, so it counts on across every page and master
    // read, not per part.
    int shapes = 0;

    QByteArray bytesOf(const QString& name) {
        // A part the budget does not give yields empty bytes, the same as an empty part.
        return budget.partOf(package, name.toUtf8().constData()).value_or(QByteArray());
    }
    Document part(const QString& name) { return ContentXml::parse(bytesOf(name)); }
    // A page's or master's shapes, read from the part where librevenge inflated it: a large page's
    // part is tens of megabytes, not copied once more.
    void readShapes(const QString& name, std::vector<ShapeSheet>& shapes) {
        budget.withPartOf(package, name.toUtf8().constData(), [&](const QByteArray& bytes) {
            ShapeSheetSax::readShapes(bytes, shapes, this->shapes);
        });
    }
};

// A cell the content uses, by the name its N attribute gives.
template <typename Cells> void readCell(const xmlNode* cell, Cells& cells) {
    // Only the first N attribute decides: its value must be a name keptCellName returns, and the
    // cell is stored with its V and U attributes under that name.
    for (const xmlAttr* name = cell->properties; name; name = name->next) {
        if (xmlStrEqual(name->name, BAD_CAST "N")) {
            if (const QString* kept = name->children ? keptCellName(name->children->content) : nullptr) {
                cells.insert(*kept, SheetCell{attribute(cell, "V"), attribute(cell, "U")});
            }
            // The search ends at the first N even when its name is not kept; a cell with no N is
            // never stored.
            return;
        }
    }
}

template <typename Cells> void readCells(const xmlNode* element, Cells& cells) {
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (isElement(child, "Cell")) {
            readCell(child, cells);
        }
    }
}

void readSection(const xmlNode* section, std::vector<SheetRow>& rows) {
    for (const xmlNode* row = section->children; row; row = row->next) {
        // Rows past kRowsPerSection are skipped rather than ending the loop, and non-Row children
        // are passed over.
        if (!isElement(row, "Row") || rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
            continue;
        }
        SheetRow sheetRow;
        // The key is N when the row has one, otherwise IX: a row with IX="2" and no N gets the key
        // "2".
        sheetRow.key = hasAttribute(row, "N") ? attribute(row, "N") : attribute(row, "IX");
        // Only a Del of exactly "1" marks the row deleted.
        sheetRow.deleted = attribute(row, "Del") == u"1";
        readCells(row, sheetRow.cells);
        rows.push_back(std::move(sheetRow));
    }
}

// A shape's or page sheet's cells and the sections the content keeps.
void readSheet(const xmlNode* element, ShapeSheet& sheet) {
    // Every Section element counts toward kSectionsPerShape, kept or not, so a shape whose leading
    // sections are all skipped may lose a kept one after them.
    int sections = 0;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (isElement(child, "Cell")) {
            readCell(child, sheet.cells);
        } else if (isElement(child, "Section") && sections < ContentLimits::kSectionsPerShape) {
            ++sections;
            const QString name = attribute(child, "N");
            if (isKeptSection(name)) {
                // operator[] makes the row list on first use, so two sections of one name add
                // their rows to the same list.
                readSection(child, sheet.sections[name]);
            }
        } else if (isElement(child, "Text")) {
            // A later Text element replaces an earlier one.
            sheet.text = textOf(child);
            sheet.hasText = true;
        }
    }
}

// The relationships of a list part: relationship id to the part it names, as a path in the package.
QHash<QString, QString> relationshipsOf(Reading& reading, const QString& folder, const QString& list) {
    QHash<QString, QString> targets;
    const Document document =
        reading.part(folder + QStringLiteral("_rels/") + list + QStringLiteral(".rels"));
    if (!document) {
        return targets;
    }
    for (const xmlNode* child = xmlDocGetRootElement(document.get())->children; child; child = child->next) {
        // Targets marked External lie outside the package and are not taken.
        if (isElement(child, "Relationship") && attribute(child, "TargetMode") != u"External") {
            const QString target = attribute(child, "Target");
            // "/visio/pages/page1.xml" becomes "visio/pages/page1.xml"; "page1.xml" under
            // "visio/pages/" becomes "visio/pages/page1.xml"; "../x" becomes "visio/x".
            const QString path =
                target.startsWith(u'/') ? QDir::cleanPath(target.mid(1)) : QDir::cleanPath(folder + target);
            // A target that climbs above the package's root, such as "../../../x", cleans to a
            // path starting with ".." and is dropped.
            if (!path.startsWith(u"..")) {
                // A repeated Id keeps the last target given for it.
                targets.insert(attribute(child, "Id"), path);
            }
        }
    }
    return targets;
}

// The pages or masters a list part names, each with its shapes from its own part; with `wanted`, only
// the parts of those IDs are read.
std::vector<PageSheet> readList(Reading& reading, const QString& folder, const QString& list,
                                const char* entry, const QSet<quint32>* wanted = nullptr) {
    std::vector<PageSheet> pages;
    const Document document = reading.part(folder + list);
    if (!document) {
        return pages;
    }
    const QHash<QString, QString> targets = relationshipsOf(reading, folder, list);
    for (const xmlNode* child = xmlDocGetRootElement(document.get())->children; child; child = child->next) {
        // Entries past kPages are skipped; the list keeps at most that many.
        if (!isElement(child, entry) || pages.size() >= size_t(ContentLimits::kPages)) {
            continue;
        }
        PageSheet page;
        readPageAttributes(child, page);
        if (const xmlNode* sheet = childNamed(child, "PageSheet")) {
            readSheet(sheet, page.sheet);
        }
        const xmlNode* rel = childNamed(child, "Rel");
        // An entry with no Rel, or with an ID outside `wanted`, keeps its attributes and sheet but
        // gets no shapes; an id with no relationship passes an empty name to readShapes.
        if (rel && (!wanted || wanted->contains(page.id))) {
            reading.readShapes(targets.value(attribute(rel, "id")), page.shapes);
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
        // Children are searched at every depth, so a master used only inside a group still counts.
        addMastersOf(shape.children, used);
    }
}

std::vector<CommentSheet> readComments(Reading& reading) {
    std::vector<CommentSheet> comments;
    const Document document = reading.part(QStringLiteral("visio/comments.xml"));
    if (!document) {
        return comments;
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    QHash<QString, QString> authors;
    // Authors are looked up by ID; a comment whose AuthorID is not listed gets an empty author.
    if (const xmlNode* list = childNamed(root, "AuthorList")) {
        for (const xmlNode* author = list->children; author; author = author->next) {
            if (isElement(author, "AuthorEntry")) {
                authors.insert(attribute(author, "ID"), attribute(author, "Name"));
            }
        }
    }
    if (const xmlNode* list = childNamed(root, "CommentList")) {
        for (const xmlNode* entry = list->children; entry; entry = entry->next) {
            // Comments past kComments are skipped.
            if (!isElement(entry, "CommentEntry") || comments.size() >= size_t(ContentLimits::kComments)) {
                continue;
            }
            CommentSheet comment;
            comment.pageId = unsignedAttribute(entry, "PageID", &comment.hasPage);
            comment.shapeId = unsignedAttribute(entry, "ShapeID");
            comment.author = authors.value(attribute(entry, "AuthorID"));
            comment.date = attribute(entry, "Date");
            comment.text = textOf(entry);
            comments.push_back(std::move(comment));
        }
    }
    return comments;
}

} // namespace

std::optional<DrawingSheets> read(librevenge::RVNGInputStream& package) {
    if (!package.isStructured()) {
        return std::nullopt;
    }
    Reading reading{package};
    DrawingSheets sheets;
    // Pages must be read before masters, since the set of masters worth reading comes from the
    // pages' shapes.
    sheets.pages = readList(reading, QStringLiteral("visio/pages/"), QStringLiteral("pages.xml"), "Page");
    // A master's part is read only when a page's shape is its instance: a drawing keeps many masters
    // it no longer uses, whose parts are larger than its pages'.
    QSet<quint32> used;
    for (const PageSheet& page : sheets.pages) {
        // Only page shapes add to the set; shapes inside the masters read are not searched for
        // further masters.
        addMastersOf(page.shapes, used);
    }
    sheets.masters =
        readList(reading, QStringLiteral("visio/masters/"), QStringLiteral("masters.xml"), "Master", &used);
    sheets.comments = readComments(reading);
    package.seek(0, librevenge::RVNG_SEEK_SET);
    // Comments alone do not make a drawing: they are dropped when there are no pages or masters.
    if (sheets.pages.empty() && sheets.masters.empty()) {
        return std::nullopt;
    }
    return sheets;
}

} // namespace VsdxSheets

} // namespace DrawingViewer
