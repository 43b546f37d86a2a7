#pragma once
// The properties dialog's page of the drawing's comments: each with its page, author, date and text.

#include <QWidget>

class QTableWidget;

namespace DrawingViewer {

class OpenDrawing;

class MarkupPropertiesPage : public QWidget {
    Q_OBJECT
public:
    // `drawing` may be none.
    explicit MarkupPropertiesPage(const OpenDrawing* drawing, QWidget* parent = nullptr);

    // One row per comment in the file's order; none when the drawing has no comments.
    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace DrawingViewer
