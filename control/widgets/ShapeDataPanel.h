#pragma once
// The panel beside the page that lists the selected shape's data, a row each as its label and its
// value formatted by its type; the rows a file marks invisible stay out. With no shape selected, or
// one without data, it says so. The user shows or hides it (a command of the command table).

#include <QWidget>

class QLabel;
class QTableWidget;

namespace DrawingViewer {

struct ContentShape;

class ShapeDataPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShapeDataPanel(QWidget* parent = nullptr);

    // The shape whose data to list, or none.
    void showShape(const ContentShape* shape);

    QLabel* heading() const { return m_heading; }
    // Its rows; hidden while there are none.
    QTableWidget* rows() const { return m_rows; }

private:
    QLabel* m_heading = nullptr;
    QTableWidget* m_rows = nullptr;
};

} // namespace DrawingViewer
