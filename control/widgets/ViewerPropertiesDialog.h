#pragma once
// The viewer's properties: its display options, which apply at once, and facts about the document.

#include <QDialog>

class QCheckBox;

namespace DrawingViewer {

class ViewerWidget;

class ViewerPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ViewerPropertiesDialog(ViewerWidget& viewer, QWidget* parent = nullptr);

private:
    QWidget* createOptionsPage();
    QWidget* createDocumentPage();
    QCheckBox* createButtonTextsBox(QWidget* page);

    ViewerWidget& m_viewer;
};

} // namespace DrawingViewer
