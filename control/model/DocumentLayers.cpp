/*
 * Shows or hides a content page's layer, then works out again, for each page item tied to a
 * content shape, whether it draws on screen and in print. setLayerVisible sets the flag and then
 * calls updateItemMedia, whose itemMedia bits DrawingPage::drawsItem reads. layerNamed returns the
 * first layer whose name matches exactly, with case counting.
 */
#include "control/model/DocumentLayers.h"

namespace DrawingViewer {

namespace DocumentLayers {

bool setLayerVisible(DrawingDocument& document, int page, int layer, bool visible) {
    std::vector<ContentPage>& pages = document.content.pages;
    if (page < 0 || page >= static_cast<int>(pages.size()) || layer < 0 ||
        layer >= static_cast<int>(pages[static_cast<size_t>(page)].layers.size())) {
        return false;
    }
    pages[static_cast<size_t>(page)].layers[static_cast<size_t>(layer)].visible = visible;
    updateItemMedia(document);
    return true;
}

int layerNamed(const DrawingDocument& document, int page, const QString& name) {
    const std::vector<ContentPage>& pages = document.content.pages;
    if (page < 0 || page >= static_cast<int>(pages.size())) {
        return -1;
    }
    const std::vector<DrawingLayer>& layers = pages[static_cast<size_t>(page)].layers;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void updateItemMedia(DrawingDocument& document) {
    const std::vector<ContentPage>& pages = document.content.pages;
    for (DrawingPage& page : document.pages) {
        // A page with no itemShapes keeps its itemMedia as it is; if that is empty, drawsItem
        // draws every item.
        if (page.itemShapes.empty()) {
            continue;
        }
        // An item of no known shape keeps where libvisio drew it.
        page.itemMedia.resize(page.items.size(), DrawingPage::OnScreen | DrawingPage::InPrint);
        for (size_t i = 0; i < page.itemShapes.size() && i < page.itemMedia.size(); ++i) {
            const ItemShape& source = page.itemShapes[i];
            // An item whose page or shape index is out of range keeps its present entry.
            if (source.page < 0 || source.page >= static_cast<int>(pages.size())) {
                continue;
            }
            const ContentPage& content = pages[static_cast<size_t>(source.page)];
            if (source.shape < 0 || source.shape >= static_cast<int>(content.shapes.size())) {
                continue;
            }
            const ContentShape& shape = content.shapes[static_cast<size_t>(source.shape)];
            // For example, a shape whose only layer is visible but not printable gets OnScreen
            // alone, 1, and is left out of print.
            page.itemMedia[i] =
                (DocumentContent::isShown(content, shape, false) ? DrawingPage::OnScreen : 0) |
                (DocumentContent::isShown(content, shape, true) ? DrawingPage::InPrint : 0);
        }
    }
}

} // namespace DocumentLayers

} // namespace DrawingViewer
