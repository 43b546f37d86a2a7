/*
 * Builds the whole page once, in the constructor: a check box whose toggles are passed straight on
 * as showMarkupChanged, then either a one-line note or a read-only table of the drawing's
 * comments. The note appears when no drawing is given or it has no comments, and then the table
 * pointer stays null.
 */
#include "control/widgets/MarkupPropertiesPage.h"

#include "control/widgets/OpenDrawing.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace DrawingViewer {

MarkupPropertiesPage::MarkupPropertiesPage(const OpenDrawing* drawing, bool shown, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_showMarkup = new QCheckBox(tr("Show markup"), this);
    m_showMarkup->setChecked(shown);
    connect(m_showMarkup, &QCheckBox::toggled, this, &MarkupPropertiesPage::showMarkupChanged);
    layout->addWidget(m_showMarkup);
    // The drawing is tested before it is dereferenced, and the same test picks which of the two
    // notes is shown.
    if (!drawing || drawing->document().content.comments.empty()) {
        layout->addWidget(
            new QLabel(drawing ? tr("The drawing has no comments.") : tr("No drawing is shown."), this));
        layout->addStretch();
        return;
    }
    const DocumentContent& content = drawing->document().content;
    // Four columns, matching the header labels and the four cells built for each row below.
    m_table = new QTableWidget(static_cast<int>(content.comments.size()), 4, this);
    m_table->setHorizontalHeaderLabels({tr("Page"), tr("Author"), tr("Date"), tr("Comment")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(content.comments.size()); ++row) {
        const DrawingComment& comment = content.comments[static_cast<size_t>(row)];
        // A comment whose page index is negative or past the last page gets an empty Page cell
        // instead of an out-of-range read.
        const bool onAPage = comment.page >= 0 && comment.page < static_cast<int>(content.pages.size());
        const QString cells[] = {
            onAPage ? content.pages[static_cast<size_t>(comment.page)].name : QString(),
            comment.author,
            comment.date.isValid() ? QLocale().toString(comment.date.toLocalTime(), QLocale::ShortFormat)
                                   : QString(),
            comment.text,
        };
        for (int column = 0; column < 4; ++column) {
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    layout->addWidget(m_table);
}

} // namespace DrawingViewer
