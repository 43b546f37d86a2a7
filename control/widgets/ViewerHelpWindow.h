#pragma once
// The viewer control's help: how to zoom, pan and change pages, and its keys. Needs no network.

#include <QDialog>

namespace DrawingViewer {

class ViewerHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit ViewerHelpWindow(QWidget* parent = nullptr);
    static QString html();
};

} // namespace DrawingViewer
