#pragma once
// The viewer's properties: its display options, which apply at once, and facts about the document.

#include <QDialog>

namespace DrawingViewer {

class ViewerWidget;

class ViewerPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ViewerPropertiesDialog(ViewerWidget& viewer, QWidget* parent = nullptr);

private:
    QWidget* createOptionsPage();
    QWidget* createDocumentPage();

    ViewerWidget& m_viewer;
};

} // namespace DrawingViewer
