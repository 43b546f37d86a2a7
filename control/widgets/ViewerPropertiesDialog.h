#pragma once
// The viewer's properties: its display options, which apply at once (told by its signals), and
// facts about the drawing shown, and the current page's layers.

#include "control/widgets/DisplayOptions.h"
#include "control/widgets/ToolbarButtonSet.h"

#include <QDialog>

class QCheckBox;

namespace DrawingViewer {

class OpenDrawing;

class ViewerPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // `zoomInForce` is the view's (0 while the page fits); `drawing` may be none.
    ViewerPropertiesDialog(const DisplayOptions& options, double zoomInForce, const OpenDrawing* drawing,
                           int currentPage, QWidget* parent = nullptr);

signals:
    void optionsChanged(const DisplayOptions& options);
    void toolbarButtonsChosen(const ToolbarButtonSet& buttons);
    // The user showed or hid, or let print or not, a layer of the current page (see LayersPropertiesPage).
    void layerChanged(int contentPage, int layer, bool visible, bool printable);

private:
    QWidget* createOptionsPage();
    QWidget* createDocumentPage();
    QCheckBox* createButtonTextsBox(QWidget* page);
    void change(const DisplayOptions& options);

    DisplayOptions m_options;
    double m_zoomInForce;
    const OpenDrawing* m_drawing;
    int m_currentPage;
};

} // namespace DrawingViewer
