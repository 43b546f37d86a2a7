#pragma once
// Showing and hiding a page's layers for the time a drawing is open: the pages' items follow their
// shapes' layers, on screen and in print.

#include "control/model/DrawingDocument.h"

namespace DrawingViewer {

namespace DocumentLayers {

// Shows or hides layer `layer` of content page `page`; false when there is no such layer.
bool setLayerVisible(DrawingDocument& document, int page, int layer, bool visible);
// The index of the layer of that name on content page `page`, -1 when it has none.
int layerNamed(const DrawingDocument& document, int page, const QString& name);
// Works out again where each item of every page is drawn, after the layers changed.
void updateItemMedia(DrawingDocument& document);

} // namespace DocumentLayers

} // namespace DrawingViewer
