/*
 * Builds a table of the shown page's layers, or a single line of text when there is no drawing or
 * no layers. Names are read-only, with checkboxes for shown and printed. The view page is mapped
 * to its content page and the layers are read once. After that the page only reports: each
 * checkbox change emits layerChanged with both of that row's flags.
 */
#include "control/widgets/LayersPropertiesPage.h"

#include "control/widgets/OpenDrawing.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace DrawingViewer {

namespace {

QTableWidgetItem* checkItem(bool on) {
    auto* item = new QTableWidgetItem;
    // Checkable but neither selectable nor editable, so only the check state can change.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

LayersPropertiesPage::LayersPropertiesPage(const OpenDrawing* drawing, int currentPage, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // A page outside the drawing gives -1, which falls into the message below.
    const int contentPage = drawing && currentPage >= 0 && currentPage < drawing->pageCount()
                                ? drawing->page(currentPage).contentPage
                                : -1;
    const std::vector<ContentPage>* pages = drawing ? &drawing->document().content.pages : nullptr;
    // Also covers a content page index beyond the document's pages.
    if (!pages || contentPage < 0 || contentPage >= static_cast<int>(pages->size()) ||
        (*pages)[static_cast<size_t>(contentPage)].layers.empty()) {
        layout->addWidget(
            new QLabel(drawing ? tr("This page has no layers.") : tr("No drawing is shown."), this));
        layout->addStretch();
        return;
    }
    const std::vector<DrawingLayer>& layers = (*pages)[static_cast<size_t>(contentPage)].layers;
    // Row index equals layer index, which is what layerChanged reports as `layer`.
    m_table = new QTableWidget(static_cast<int>(layers.size()), 3, this);
    m_table->setHorizontalHeaderLabels({tr("Layer"), tr("Visible"), tr("Print")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (int row = 0; row < static_cast<int>(layers.size()); ++row) {
        const DrawingLayer& layer = layers[static_cast<size_t>(row)];
        auto* name = new QTableWidgetItem(layer.name);
        // Names are shown only: not editable, not checkable.
        name->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, NameColumn, name);
        m_table->setItem(row, VisibleColumn, checkItem(layer.visible));
        // The items are filled in before the connect below, so building the table emits no
        // layerChanged.
        m_table->setItem(row, PrintColumn, checkItem(layer.printable));
    }
    // The content page is captured by value; the drawing itself is not kept.
    connect(m_table, &QTableWidget::itemChanged, this, [this, contentPage](QTableWidgetItem* item) {
        if (item->column() == NameColumn) {
            return;
        }
        const int row = item->row();
        // Both flags are read from the row, so the receiver gets the layer's whole state and not
        // only the box that changed.
        emit layerChanged(contentPage, row, m_table->item(row, VisibleColumn)->checkState() == Qt::Checked,
                          m_table->item(row, PrintColumn)->checkState() == Qt::Checked);
    });
    layout->addWidget(m_table);
}

} // namespace DrawingViewer
