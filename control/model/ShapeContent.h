#pragma once
// What a shape holds besides its picture: its name, master, text, layers, bounds, shape data and
// hyperlinks, as the file has them and not as libvisio draws them.

#include <QRectF>
#include <QString>
#include <QVector>

namespace DrawingViewer {

// A row of a shape's data: the master's row with the shape's own cells over it.
struct ShapeDataRow {
    QString name;  // the row's name in the file
    QString label; // what a user reads; may be empty
    QString value; // as the file stores it
    int type =
        0; // 0 string, 1 fixed list, 2 number, 3 boolean, 4 variable list, 5 date, 6 duration, 7 currency
    QString text; // the value formatted by its type
    bool invisible = false;
};

struct ShapeLink {
    QString description;
    QString address;    // a file or web address; empty for a link within the drawing
    QString subAddress; // a page, or page/shape, within the linked drawing
};

struct ContentShape {
    quint32 id = 0;  // the shape's ID as the file numbers it
    int parent = -1; // index of its group in the page's shapes, -1 at the page's top
    QString name;
    QString master; // the master's name, empty for a shape of no master
    QString text;
    QVector<int> layers; // indices into the page's layers
    QRectF boundsInches; // from the page's top-left, y down
    QVector<ShapeDataRow> data;
    QVector<ShapeLink> links;
};

} // namespace DrawingViewer
