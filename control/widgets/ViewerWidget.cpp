/*
 * Assembles the viewer: toolbar, page view beside the shape data panel, find bar and page tabs,
 * stacked in that order. Commands from the toolbar, the keys, the view and the context menu all go
 * to run. The widget owns the open drawing and the current page index. showDrawing starts each
 * drawing at page 0, and showPage clamps an index and hands that page to the view, pointer, tabs
 * and find. m_options holds the display options, which setOptions and applyOptions push to the
 * parts.
 */
#include "control/widgets/ViewerWidget.h"

#include "control/widgets/ContentPointer.h"
#include "control/widgets/DocumentOpening.h"
#include "control/widgets/FindBar.h"
#include "control/widgets/FindController.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/PageTabs.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ShapeDataPanel.h"
#include "control/widgets/ViewerContextMenu.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerShortcuts.h"
#include "control/widgets/ViewerToolbar.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QTabBar>

namespace DrawingViewer {

ViewerWidget::ViewerWidget(QWidget* parent) : QWidget(parent) {
    createParts();
    connectParts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_view, 1);
    middle->addWidget(m_shapeData);
    layout->addLayout(middle, 1);
    layout->addWidget(m_findBar);
    layout->addWidget(m_tabs);
    // applyOptions only shows and hides parts, so the buttons are made here first.
    m_toolbar->setButtons(ToolbarButtonSet::parse(m_options.toolbarButtons), m_options.gridVisible);
    applyOptions();
}

ViewerWidget::~ViewerWidget() {
    // The view and find work on the drawing, which goes before them.
    m_view->setPage(nullptr, nullptr);
    m_find->setDrawing(nullptr);
}

void ViewerWidget::createParts() {
    m_toolbar = new ViewerToolbar(this);
    m_view = new PageView(this);
    m_findBar = new FindBar(this);
    m_findBar->hide();
    m_find = new FindController(*m_findBar, this);
    // Given the view's load overlay, so the view must exist before this.
    m_opening = std::make_unique<DocumentOpening>(m_view->loadOverlay(), this);
    m_tabs = new PageTabs(this);
    m_shapeData = new ShapeDataPanel(this);
    m_shapeData->hide();
    // Takes the view and the shape data panel, so it is made after both.
    m_pointer = new ContentPointer(m_view, m_shapeData, this);
}

void ViewerWidget::connectParts() {
    connect(m_toolbar, &ViewerToolbar::commandTriggered, this, &ViewerWidget::run);
    connect(m_toolbar, &ViewerToolbar::buttonsChosen, this, &ViewerWidget::setToolbarButtonsByUser);
    // Parented to this widget, so its keys act within this widget's window.
    connect(new ViewerShortcuts(this), &ViewerShortcuts::commandTriggered, this, &ViewerWidget::run);
    connect(m_view, &PageView::commandRequested, this, &ViewerWidget::run);
    // A zoom the user sets in the view is kept in the options without being set back on the view.
    connect(m_view, &PageView::zoomChangedByUser, this, [this] { m_options.zoom = m_view->zoom(); });
    connect(m_view, &PageView::contextMenuRequested, this, &ViewerWidget::showContextMenu);
    connect(m_view, &PageView::clicked, this, &ViewerWidget::selectAt);
    connect(m_pointer, &ContentPointer::pageWanted, this, &ViewerWidget::showPage);
    connect(m_pointer, &ContentPointer::drawingWanted, this, &ViewerWidget::openLinkedDrawing);
    connect(m_find, &FindController::pageWanted, this, &ViewerWidget::showPage);
    connect(m_find, &FindController::matchShown, m_view, &PageView::scrollIntoView);
    connect(m_find, &FindController::highlightsChanged, m_view, &PageView::setHighlights);
    // A match in a shape's data selects the shape and shows its data.
    connect(m_find, &FindController::shapeDataFound, this, [this](int shape) {
        m_pointer->selectShape(shape);
        m_shapeData->show();
        layout()->activate(); // the view narrowed now, before the match is scrolled to
    });
    connect(m_find, &FindController::closed, m_view, [this] { m_view->setFocus(Qt::OtherFocusReason); });
    connect(m_tabs, &PageTabs::pageChosen, this, [this](int page) {
        // Choosing the tab already shown does not reload the page.
        if (page != m_currentPage) {
            showPage(page);
        }
    });
}

void ViewerWidget::setOptions(const DisplayOptions& options) {
    // The toolbar is rebuilt only when its buttons or the grid state change, since the Grid
    // button's check comes from gridVisible.
    const bool buttonsChanged =
        options.toolbarButtons != m_options.toolbarButtons || options.gridVisible != m_options.gridVisible;
    const bool zoomChanged = options.zoom != m_options.zoom;
    m_options = options;
    // The stored zoom is the one saneZoom gives, and that is what the view is set to.
    m_options.zoom = DisplayOptions::saneZoom(options.zoom);
    if (buttonsChanged) {
        m_toolbar->setButtons(ToolbarButtonSet::parse(m_options.toolbarButtons), m_options.gridVisible);
    }
    if (zoomChanged) {
        m_view->setZoom(m_options.zoom);
    }
    applyOptions();
}

double ViewerWidget::zoomInForce() const {
    return m_view->zoom();
}

void ViewerWidget::applyOptions() {
    const bool framed = !m_options.previewMode; // preview shows the page alone
    m_toolbar->setVisible(framed && m_options.toolbarVisible);
    m_toolbar->setCustomizable(m_options.toolbarCustomizable);
    m_tabs->setVisible(framed && m_options.pageTabsVisible);
    m_view->setScrollbarsVisible(framed && m_options.scrollbarsVisible);
    m_view->setAppearance(PageAppearance::of(m_options));
    showCommentMarkers();
}

void ViewerWidget::showCommentMarkers() {
    // An empty list clears the markers. The pageCount() > 0 test guards the use of the drawing
    // here.
    m_view->setCommentMarkers(m_options.markupOverlaysVisible && pageCount() > 0
                                  ? CommentMarks::markersOf(m_drawing->document().content,
                                                            m_drawing->page(m_currentPage).contentPage)
                                  : QVector<CommentMarks::Marker>());
}

bool ViewerWidget::loadDocument(const QString& location) {
    // A failed open returns null and leaves the current drawing shown.
    std::unique_ptr<OpenDrawing> drawing = m_opening->open(location, m_options.alertsEnabled);
    if (!drawing) {
        return false;
    }
    showDrawing(std::move(drawing));
    return true;
}

void ViewerWidget::closeDocument() {
    showDrawing(nullptr);
}

void ViewerWidget::showDrawing(std::unique_ptr<OpenDrawing> drawing) {
    // The view lets go of the old page before the assignment below frees the old drawing.
    m_view->setPage(nullptr, nullptr);
    m_view->setSelection({});
    m_drawing = std::move(drawing);
    // With the index already 0, showPage(0) does not clear the new drawing's selection.
    m_currentPage = 0;
    m_pointer->show(m_drawing.get(), 0, documentLocation());
    m_find->setDrawing(m_drawing.get());
    m_tabs->setPages(m_drawing ? m_drawing->pageNames() : QStringList());
    // showPage does nothing without pages, so the call after it still clears the markers when the
    // drawing is closed. The search then reruns on the new drawing.
    showPage(0);
    showCommentMarkers();
    m_find->searchAgain();
}

void ViewerWidget::showPage(int index) {
    if (pageCount() == 0) {
        return;
    }
    // 5 with 3 pages shows index 2, and −1 shows 0. The selection belongs to a page, so it is
    // cleared only when the page changes.
    const int shown = std::clamp(index, 0, pageCount() - 1);
    if (shown != m_currentPage) {
        m_drawing->selection().clear();
        m_view->setSelection({});
    }
    m_currentPage = shown;
    m_pointer->show(m_drawing.get(), m_currentPage, documentLocation());
    m_view->setPage(&m_drawing->page(m_currentPage), &m_drawing->painter());
    m_tabs->setCurrent(m_currentPage);
    m_find->pageShown(m_currentPage);
    showCommentMarkers();
}

void ViewerWidget::selectAt(QPointF inches) {
    if (pageCount() == 0) {
        return;
    }
    const DrawingPage& page = m_drawing->page(m_currentPage);
    // The drawing's selection takes the hit at the point in page inches, and the view draws its
    // outline. The pointer then handles the same click for itself.
    m_drawing->selection().selectAt(page, m_drawing->painter(), inches);
    m_view->setSelection(m_drawing->selection().outline(page, m_drawing->painter()));
    m_pointer->selectAt(inches);
}

const ContentShape* ViewerWidget::selectedShape() const {
    return m_pointer->selectedShape();
}

QString ViewerWidget::selectedText() const {
    // Empty when no drawing or no page is shown.
    return m_drawing && pageCount() > 0 ? m_drawing->selection().text(m_drawing->page(m_currentPage))
                                        : QString();
}

void ViewerWidget::openLinkedDrawing(const QString& location, const QString& subAddress) {
    // The sub-address is only followed once the linked drawing has opened.
    if (loadDocument(location)) {
        m_pointer->goToSubAddress(subAddress);
    }
}

void ViewerWidget::setToolbarButtonsByUser(const ToolbarButtonSet& buttons) {
    // Kept in the options so they report the user's choice. Both the toolbar's menu and the
    // properties dialog come here.
    m_options.toolbarButtons = buttons.format();
    m_toolbar->setButtons(buttons, m_options.gridVisible);
    emit toolbarButtonsChangedByUser();
}

void ViewerWidget::contextMenuEvent(QContextMenuEvent* event) {
    showContextMenu(event->globalPos());
}

void ViewerWidget::showContextMenu(QPoint globalPos) {
    if (!m_options.contextMenuEnabled) {
        return;
    }
    // In ViewerCommandState's order: document, selection, property dialog, grid, links. The
    // pointer holds the links under the point until releaseMenuLinks.
    const ViewerCommandState state{hasDocument(), m_drawing && !m_drawing->selection().isEmpty(),
                                   m_options.propertyDialogEnabled, m_options.gridVisible,
                                   m_pointer->holdMenuLinksAt(globalPos)};
    if (const std::optional<ViewerContextMenu::Choice> chosen =
            ViewerContextMenu::choose(this, globalPos, state)) {
        // Set before run, so Follow Link acts on the link picked. Other commands pass 0.
        m_pointer->chooseMenuLink(chosen->link);
        run(chosen->command);
    }
    // Released whether or not anything was chosen.
    m_pointer->releaseMenuLinks();
}

std::unique_ptr<ViewerPropertiesDialog> ViewerWidget::createPropertiesDialog() {
    auto dialog = std::make_unique<ViewerPropertiesDialog>(m_options, zoomInForce(), m_drawing.get(),
                                                           m_currentPage, this);
    // The dialog's edits go through setOptions like the host's own. The caller owns the returned
    // dialog.
    connect(dialog.get(), &ViewerPropertiesDialog::optionsChanged, this, &ViewerWidget::setOptions);
    connect(dialog.get(), &ViewerPropertiesDialog::toolbarButtonsChosen, this,
            &ViewerWidget::setToolbarButtonsByUser);
    connect(dialog.get(), &ViewerPropertiesDialog::layerChanged, this,
            [this](int contentPage, int layer, bool visible, bool printable) {
                // Repaints and searches again only when setLayer reports a change.
                if (m_drawing && m_drawing->setLayer(contentPage, layer, visible, printable)) {
                    m_view->viewport()->update();
                    m_find->searchAgain(); // what is found is what is shown
                }
            });
    return dialog;
}

} // namespace DrawingViewer
