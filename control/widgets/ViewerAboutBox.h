#pragma once
// The viewer control's own About box: its name, version and the libvisio it reads drawings with.

#include <QDialog>

namespace DrawingViewer {

class ViewerAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit ViewerAboutBox(QWidget* parent = nullptr);
    static QString text();
};

} // namespace DrawingViewer
