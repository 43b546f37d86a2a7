#pragma once
// The drawing the viewer shows, together with everything made from it: its painter with the
// painter's caches (text layouts, pictures, tiles, item indexes, all keyed by the document's own
// pages and items), the search in it and the text selected. Made when a drawing is loaded and
// destroyed when it is closed or replaced, so nothing of one drawing outlives it into the next.

#include "control/model/DocumentLayers.h"
#include "control/model/DrawingDocument.h"
#include "control/paint/PagePainter.h"
#include "control/widgets/DocumentSearch.h"
#include "control/widgets/TextSelection.h"

#include <QString>
#include <QStringList>

namespace DrawingViewer {

class OpenDrawing {
public:
    // `location` as shown to the user.
    OpenDrawing(DrawingDocument document, QString location)
        : m_document(std::move(document)), m_location(std::move(location)) {}
    OpenDrawing(const OpenDrawing&) = delete;
    OpenDrawing& operator=(const OpenDrawing&) = delete;

    const DrawingDocument& document() const { return m_document; }
    const QString& location() const { return m_location; }
    int pageCount() const { return static_cast<int>(m_document.pages.size()); }
    const DrawingPage& page(int index) const { return m_document.pages[static_cast<size_t>(index)]; }
    QStringList pageNames() const {
        QStringList names;
        for (const DrawingPage& page : m_document.pages) {
            names << page.name;
        }
        return names;
    }

    // Shows or hides, prints or leaves out, layer `layer` of content page `contentPage` for as long
    // as the drawing is open; false when there is no such layer.
    bool setLayer(int contentPage, int layer, bool visible, bool printable) {
        if (!DocumentLayers::setLayerVisible(m_document, contentPage, layer, visible)) {
            return false;
        }
        m_document.content.pages[static_cast<size_t>(contentPage)]
            .layers[static_cast<size_t>(layer)]
            .printable = printable;
        DocumentLayers::updateItemMedia(m_document);
        m_painter.forgetKeptTiles();
        return true;
    }

    PagePainter& painter() { return m_painter; }
    DocumentSearch& search() { return m_search; }
    const DocumentSearch& search() const { return m_search; }
    TextSelection& selection() { return m_selection; }
    const TextSelection& selection() const { return m_selection; }

private:
    // Its pages and items are what the caches below are keyed by: only where items are drawn (their
    // layers) ever changes.
    DrawingDocument m_document;
    const QString m_location;
    PagePainter m_painter;
    DocumentSearch m_search;
    TextSelection m_selection;
};

} // namespace DrawingViewer
