/*
 * Builds the shape data panel: a header with an icon and a bold title, a wrapping heading, and a
 * two-column read-only table. showShape fills these from a ContentShape. The constructor calls it
 * with null so the panel starts in its empty state. Each call rebuilds the table from nothing.
 */
#include "control/widgets/ShapeDataPanel.h"

#include "control/model/ShapeContent.h"
#include "control/widgets/ViewerIcon.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace DrawingViewer {

ShapeDataPanel::ShapeDataPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // The icon takes the style's small icon size, so it matches the style's other small icons.
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(viewerIcon(QStringLiteral("x-office-spreadsheet")).pixmap(side, side));
    header->addWidget(icon);
    auto* title = new QLabel(tr("Shape Data"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    layout->addLayout(header);
    m_heading = new QLabel(this);
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);
    m_rows = new QTableWidget(0, 2, this);
    m_rows->setHorizontalHeaderLabels({tr("Label"), tr("Value")});
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setStretchLastSection(true);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_rows, 1);
    layout->addStretch(); // keeps the heading at the top while there are no rows to list
    setMinimumWidth(220);
    showShape(nullptr);
}

void ShapeDataPanel::showShape(const ContentShape* shape) {
    // Cleared first so every call, the null one included, starts from an empty table.
    m_rows->setRowCount(0);
    if (!shape) {
        m_heading->setText(tr("No shape is selected."));
        m_rows->hide();
        return;
    }
    for (const ShapeDataRow& row : shape->data) {
        if (row.invisible) {
            continue;
        }
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        // A row without a label shows its name, and one without formatted text shows its raw
        // value.
        m_rows->setItem(at, 0, new QTableWidgetItem(row.label.isEmpty() ? row.name : row.label));
        m_rows->setItem(at, 1, new QTableWidgetItem(row.text.isEmpty() ? row.value : row.text));
    }
    // An unnamed shape is titled by its id, e.g. id 7 gives "Shape 7".
    const QString name = shape->name.isEmpty() ? tr("Shape %1").arg(shape->id) : shape->name;
    // With no rows left, because there were none or all were invisible, the heading says the shape
    // has no data and the table hides.
    m_heading->setText(m_rows->rowCount() > 0 ? name : tr("%1 has no shape data.").arg(name));
    m_rows->setVisible(m_rows->rowCount() > 0);
}

} // namespace DrawingViewer
