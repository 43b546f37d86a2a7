#pragma once
// The text frame the user selected on a page by clicking it, its outline to mark and its text to
// copy.

#include "control/model/DrawingPage.h"

#include <QPointF>
#include <QPolygonF>
#include <QString>

namespace DrawingViewer {

class PagePainter;

class TextSelection {
public:
    // Selects the text frame a click at `inches` on `page` selects (see TextFrameOutline), or none.
    void selectAt(const DrawingPage& page, PagePainter& painter, QPointF inches);
    void clear() { m_item = -1; }
    bool isEmpty() const { return m_item < 0; }
    // The selected frame's outline in page inches; empty when nothing is selected.
    QPolygonF outline(const DrawingPage& page, PagePainter& painter) const;
    // The selected frame's text; empty when nothing is selected.
    QString text(const DrawingPage& page) const;
    // Puts the text on the clipboard; with nothing selected it does nothing.
    void copy(const DrawingPage& page) const;

private:
    int m_item = -1; // among the page's items
};

} // namespace DrawingViewer
