#pragma once
// A shape's sheet as the file writes it, before its master's cells are laid under it: the cells and
// sections of a .vsdx part and of a .vdx file both come down to this.

#include "control/import/SheetMap.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

namespace DrawingViewer {

struct SheetCell {
    QString value; // as stored
    QString unit;  // the value's unit, e.g. "IN", "DATE", "USD"; may be empty
};

struct SheetRow {
    QString key; // the row's name, or its index for a row of no name
    SheetMap<SheetCell> cells;
    bool deleted = false; // deletes the master's row of this key
};

struct ShapeSheet {
    quint32 id = 0;
    QString name;
    quint32 master = 0;      // the master's ID; 0 for none
    quint32 masterShape = 0; // the shape of the master it inherits from; 0 for the master's top shape
    bool hasMaster = false;
    bool hasMasterShape = false;
    SheetMap<SheetCell> cells;
    SheetMap<std::vector<SheetRow>> sections; // "Property", "Hyperlink", "Layer", "Annotation" only
    QString text;
    bool hasText = false;
    std::vector<ShapeSheet> children;
};

// A page's or master's sheet and its shapes.
struct PageSheet {
    quint32 id = 0;
    QString name;
    bool background = false;
    quint32 backPage = 0;
    bool hasBackPage = false;
    ShapeSheet sheet; // the page's own cells and its Layer section
    std::vector<ShapeSheet> shapes;
};

struct CommentSheet {
    quint32 pageId = 0;
    bool hasPage = false;
    quint32 shapeId = 0;
    QString author;
    QString date;
    QString text;
    std::optional<QPointF> at; // on the page, in its drawing units from the bottom left, where given
};

// What the file's sheets hold, read by VsdxSheets or VdxSheets.
struct DrawingSheets {
    std::vector<PageSheet> pages;
    std::vector<PageSheet> masters;
    std::vector<CommentSheet> comments;
};

} // namespace DrawingViewer
