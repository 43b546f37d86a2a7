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

// The shape of the document's content an item draws: its content page and its index there.
struct ItemShape {
    int page = -1;
    int shape = -1;
};

struct DrawingPage {
    enum ItemMedium : unsigned char { OnScreen = 1, InPrint = 2 };

    QString name;
    QSizeF sizeInches{8.5, 11.0};
    std::vector<DrawingItem> items;
    int contentPage = -1; // the page of the document's content this page shows, -1 when unknown
    // Per item when the content is known, else empty: the content shape it draws.
    std::vector<ItemShape> itemShapes;
    // Per item, where it is drawn (ItemMedium bits): from its shape's layers, or as libvisio says for
    // an item of no known shape. An item past the end is drawn everywhere.
    std::vector<unsigned char> itemMedia;

    bool drawsItem(size_t item, bool printing) const {
        return item >= itemMedia.size() || (itemMedia[item] & (printing ? InPrint : OnScreen)) != 0;
    }
};

} // namespace DrawingViewer
