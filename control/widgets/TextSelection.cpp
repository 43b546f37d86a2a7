/*
 * Keeps the selected frame as an index into the page's items. selectAt sets it through
 * TextFrameOutline::frameAt. outline and text read the frame from whatever page they are given, so
 * that page must still hold a TextFrame at that index, or std::get throws bad_variant_access.
 */
#include "control/widgets/TextSelection.h"

#include "control/widgets/DocumentSearch.h"
#include "control/widgets/TextFrameOutline.h"

#include <QClipboard>
#include <QGuiApplication>

namespace DrawingViewer {

void TextSelection::selectAt(const DrawingPage& page, PagePainter& painter, QPointF inches) {
    m_item = TextFrameOutline::frameAt(page, painter, inches);
}

QPolygonF TextSelection::outline(const DrawingPage& page, PagePainter& painter) const {
    return isEmpty()
               ? QPolygonF()
               : TextFrameOutline::of(std::get<TextFrame>(page.items[static_cast<size_t>(m_item)]), painter);
}

QString TextSelection::text(const DrawingPage& page) const {
    return isEmpty() ? QString()
                     : DocumentSearch::textOf(std::get<TextFrame>(page.items[static_cast<size_t>(m_item)]));
}

void TextSelection::copy(const DrawingPage& page) const {
    // Blank-free empty text leaves the clipboard as it was.
    if (const QString selected = text(page); !selected.isEmpty()) {
        QGuiApplication::clipboard()->setText(selected);
    }
}

} // namespace DrawingViewer
