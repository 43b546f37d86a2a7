#pragma once
// One page of a drawing: its name, its size in inches and its items in painting order (the shapes of
// its background pages come first, as libvisio emits them).

#include "control/model/DrawingImage.h"
#include "control/model/DrawingShape.h"
#include "control/model/DrawingText.h"

#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace DrawingViewer {

using DrawingItem = std::variant<DrawingShape, TextFrame, DrawingImage>;

struct DrawingPage {
    QString name;
    QSizeF sizeInches{8.5, 11.0};
    std::vector<DrawingItem> items;
};

} // namespace DrawingViewer
