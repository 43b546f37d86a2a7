#pragma once
// The properties dialog's page of the current page's layers: each with whether it shows on screen
// and whether it prints, changed by the user for the time the drawing is open (told by a signal);
// the file is never written.

#include <QWidget>

class QTableWidget;

namespace DrawingViewer {

class OpenDrawing;

class LayersPropertiesPage : public QWidget {
    Q_OBJECT
public:
    enum Column { NameColumn, VisibleColumn, PrintColumn };

    // `drawing` may be none; `currentPage` is among its pages.
    LayersPropertiesPage(const OpenDrawing* drawing, int currentPage, QWidget* parent = nullptr);

    // The list, one row per layer in the page sheet's order; none when the page has no layers.
    QTableWidget* table() const { return m_table; }

signals:
    // Layer `layer` of content page `contentPage` is now shown and printed as said.
    void layerChanged(int contentPage, int layer, bool visible, bool printable);

private:
    QTableWidget* m_table = nullptr;
};

} // namespace DrawingViewer
