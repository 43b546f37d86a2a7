#pragma once
// The properties dialog's page of the drawing's comments: whether their markers show, and each
// comment with its page, author, date and text.

#include <QWidget>

class QCheckBox;
class QTableWidget;

namespace DrawingViewer {

class OpenDrawing;

class MarkupPropertiesPage : public QWidget {
    Q_OBJECT
public:
    // `drawing` may be none; `shown` is whether the markers show now.
    MarkupPropertiesPage(const OpenDrawing* drawing, bool shown, QWidget* parent = nullptr);

    QCheckBox* showMarkup() const { return m_showMarkup; }
    // One row per comment in the file's order; none when the drawing has no comments.
    QTableWidget* table() const { return m_table; }

signals:
    void showMarkupChanged(bool shown);

private:
    QCheckBox* m_showMarkup = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace DrawingViewer
