#pragma once
// A page of the file as its sheets have it, background pages too, in the file's order: its layers and
// every shape, groups before their members.

#include "control/model/DrawingLayer.h"
#include "control/model/ShapeContent.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <vector>

namespace DrawingViewer {

struct ContentPage {
    QString name;
    bool background = false;
    int backPage = -1; // index of the background page behind it, -1 for none
    QSizeF sizeInches;
    std::vector<DrawingLayer> layers;
    std::vector<ContentShape> shapes;
    QHash<quint32, int> shapeIndexById;

    const ContentShape* shapeById(quint32 id) const {
        const auto found = shapeIndexById.constFind(id);
        return found == shapeIndexById.cend() ? nullptr : &shapes[static_cast<size_t>(*found)];
    }
};

} // namespace DrawingViewer
