#include "control/widgets/ViewerWidget.h"

#include "control/fetch/DocumentLoader.h"
#include "control/fetch/FetchCancel.h"
#include "control/widgets/DrawingPrinter.h"
#include "control/widgets/FindBar.h"
#include "control/widgets/FindController.h"
#include "control/widgets/LoadInputGuard.h"
#include "control/widgets/PageView.h"
#include "control/widgets/TextFrameOutline.h"
#include "control/widgets/ViewerAboutBox.h"
#include "control/widgets/ViewerAlert.h"
#include "control/widgets/ViewerHelpWindow.h"
#include "control/widgets/ViewerPropertiesDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace DrawingViewer {

namespace {

QString textOf(ToolbarButton button) {
    return ViewerWidget::tr(ToolbarButtonSet::rowOf(button).text);
}

// The desktop theme's icon, or the one the control brings along.
QIcon iconOf(ToolbarButton button) {
    const QString name = QString::fromLatin1(ToolbarButtonSet::rowOf(button).icon);
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/drawlet/control/icons/%1.svg").arg(name)));
}

// The button's text, and the key that does the same where there is one.
QString toolTipOf(ToolbarButton button) {
    const QKeySequence keys(QString::fromLatin1(ToolbarButtonSet::rowOf(button).keys));
    return keys.isEmpty()
               ? textOf(button)
               : QStringLiteral("%1 (%2)").arg(textOf(button), keys.toString(QKeySequence::NativeText));
}

} // namespace

ViewerWidget::ViewerWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolbar();
    createPageArea();
    layout->addWidget(m_toolbar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_findBar);
    layout->addWidget(m_bottomRow);
    createKeys();
    rebuildToolbarButtons();
    applyOptions();
}

ViewerWidget::~ViewerWidget() {
    // The view paints from the document; it must not outlive it.
    m_view->setPage(nullptr);
}

void ViewerWidget::createToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    m_toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolbar, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { showToolbarMenu(m_toolbar->mapToGlobal(pos)); });
}

void ViewerWidget::createPageArea() {
    m_view = new PageView(m_painter, this);
    connect(m_view, &PageView::pageStepRequested, this, [this](int step) { showPage(m_currentPage + step); });
    connect(m_view, &PageView::pageJumpRequested, this, [this](bool last) {
        showPage(last && m_document ? static_cast<int>(m_document->pages.size()) - 1 : 0);
    });
    connect(m_view, &PageView::zoomChangedByUser, this, [this] { m_options.zoom = m_view->zoom(); });
    connect(m_view, &PageView::contextMenuRequested, this, &ViewerWidget::showContextMenu);
    connect(m_view, &PageView::clicked, this, &ViewerWidget::selectAt);

    m_findBar = new FindBar(this);
    m_findBar->hide();
    m_find = new FindController(*this, *m_view, m_painter, *m_findBar);

    m_bottomRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_bottomRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_tabs = new QTabBar(m_bottomRow);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != m_currentPage) {
            showPage(index);
        }
    });
    row->addWidget(m_tabs, 1);
}

// The control's own keys; the host's accelerators use none of them. Finding works wherever the focus
// is in the control's window (a host keeps the focus on its own view); copying and printing act on
// what the control shows only while the focus is inside it.
void ViewerWidget::createKeys() {
    const auto addKey = [this](const QKeySequence& keys, Qt::ShortcutContext context, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(context);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(QKeySequence::Find, Qt::WindowShortcut, [this] { openFind(); });
    addKey(QKeySequence(Qt::Key_F3), Qt::WindowShortcut, [this] { findStep(1); });
    addKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), Qt::WindowShortcut, [this] { findStep(-1); });
    addKey(QKeySequence::Copy, Qt::WidgetWithChildrenShortcut, [this] { copySelection(); });
    addKey(QKeySequence::Print, Qt::WidgetWithChildrenShortcut, [this] { print(); });
}

void ViewerWidget::rebuildToolbarButtons() {
    // The toolbar's clear() keeps the actions it made; they go once the one that may be calling
    // here (the Grid button) has returned.
    for (QAction* old : m_toolbar->actions()) {
        if (old->parent() == m_toolbar) {
            old->setObjectName({});
            old->deleteLater();
        }
    }
    m_toolbar->clear();
    const ToolbarButtonSet buttons = ToolbarButtonSet::parse(m_options.toolbarButtons);
    for (const ToolbarButton button : buttons.buttons()) {
        if (button == ToolbarButton::Separator) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_toolbar->addAction(iconOf(button), textOf(button));
        action->setObjectName(ToolbarButtonSet::nameOf(button));
        action->setToolTip(toolTipOf(button));
        if (button == ToolbarButton::Grid) {
            action->setCheckable(true);
            action->setChecked(m_options.gridVisible);
        }
        connect(action, &QAction::triggered, this, [this, button] { triggerButton(button); });
        if (buttons.showsText(button)) {
            if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action))) {
                // The toolbar hands its own style to every button whenever that changes.
                const auto besideIcon = [tool] { tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); };
                besideIcon();
                connect(m_toolbar, &QToolBar::toolButtonStyleChanged, tool, besideIcon);
            }
        }
    }
}

void ViewerWidget::setOptions(const DisplayOptions& options) {
    const bool buttonsChanged =
        options.toolbarButtons != m_options.toolbarButtons || options.gridVisible != m_options.gridVisible;
    const bool zoomChanged = options.zoom != m_options.zoom;
    m_options = options;
    m_options.zoom = DisplayOptions::saneZoom(options.zoom);
    if (buttonsChanged) {
        rebuildToolbarButtons();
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
    m_tabs->setVisible(framed && m_options.pageTabsVisible);
    m_bottomRow->setVisible(m_tabs->isVisibleTo(this));
    m_view->setScrollbarsVisible(framed && m_options.scrollbarsVisible);
    PageView::Appearance appearance;
    appearance.backColor = DisplayOptions::colorOf(m_options.backColor);
    appearance.pageColor = DisplayOptions::colorOf(m_options.pageColor);
    appearance.pageVisible = m_options.pageVisible;
    appearance.gridVisible = m_options.gridVisible;
    appearance.highQuality = m_options.highQualityRender;
    m_view->setAppearance(appearance);
}

bool ViewerWidget::loadDocument(const QString& location) {
    if (m_loading) {
        return false; // a load already waits; the host's call cannot nest another
    }
    m_loading = true;
    const QString shown = DocumentLoader::nameOf(location);
    FetchCancel cancel;
    const QMetaObject::Connection cancelButton =
        connect(m_view, &PageView::cancelRequested, &cancel, &FetchCancel::cancel);
    DocumentLoader::Outcome outcome;
    {
        const LoadInputGuard guard(cancel, m_view->cancelButton());
        outcome = DocumentLoader::load(
            location,
            [this, shown](qint64 received, qint64 total) { m_view->setProgress(shown, received, total); },
            &cancel, [this, shown] { m_view->setReading(shown); });
    }
    disconnect(cancelButton);
    m_view->setProgress({}, 0, -1);
    m_loading = false;
    if (!outcome.document) {
        if (m_options.alertsEnabled) {
            ViewerAlert::show(this, tr("Cannot open \"%1\".\n%2").arg(outcome.displayName, outcome.reason));
        }
        return false;
    }
    m_view->setPage(nullptr);
    clearSelection();
    m_find->forgetMatches();
    m_painter.reset();
    m_document = std::move(outcome.document);
    m_location = shown;
    m_currentPage = 0;
    rebuildTabs();
    showPage(0);
    m_find->searchAgain();
    return true;
}

void ViewerWidget::closeDocument() {
    m_view->setPage(nullptr);
    clearSelection();
    m_find->forgetMatches();
    m_painter.reset();
    m_document.reset();
    m_location.clear();
    m_currentPage = 0;
    rebuildTabs();
    m_find->searchAgain();
}

void ViewerWidget::rebuildTabs() {
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0) {
        m_tabs->removeTab(0);
    }
    if (m_document) {
        for (const DrawingPage& page : m_document->pages) {
            m_tabs->addTab(page.name);
        }
    }
}

void ViewerWidget::showPage(int index) {
    if (!m_document || m_document->pages.empty()) {
        return;
    }
    const int shown = std::clamp(index, 0, static_cast<int>(m_document->pages.size()) - 1);
    if (shown != m_currentPage) {
        clearSelection();
    }
    m_currentPage = shown;
    m_view->setPage(&m_document->pages[static_cast<size_t>(m_currentPage)]);
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(m_currentPage);
    m_find->pageShown();
}

void ViewerWidget::openFind() {
    m_find->open();
}

void ViewerWidget::findStep(int direction) {
    m_find->step(direction);
}

const DocumentSearch& ViewerWidget::search() const {
    return m_find->search();
}

void ViewerWidget::selectAt(QPointF inches) {
    if (!m_document || m_document->pages.empty()) {
        return;
    }
    const DrawingPage& page = m_document->pages[static_cast<size_t>(m_currentPage)];
    m_selectedItem = TextFrameOutline::frameAt(page, m_painter, inches);
    m_view->setSelection(
        m_selectedItem >= 0
            ? TextFrameOutline::of(std::get<TextFrame>(page.items[static_cast<size_t>(m_selectedItem)]),
                                   m_painter)
            : QPolygonF());
}

void ViewerWidget::clearSelection() {
    m_selectedItem = -1;
    m_view->setSelection({});
}

QString ViewerWidget::selectedText() const {
    if (!m_document || m_selectedItem < 0) {
        return {};
    }
    const DrawingPage& page = m_document->pages[static_cast<size_t>(m_currentPage)];
    return DocumentSearch::textOf(std::get<TextFrame>(page.items[static_cast<size_t>(m_selectedItem)]));
}

void ViewerWidget::copySelection() {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void ViewerWidget::print() {
    if (m_document &&
        DrawingPrinter::printWithDialog(this, *m_document, m_painter, m_currentPage) ==
            DrawingPrinter::Outcome::Failed &&
        m_options.alertsEnabled) {
        ViewerAlert::show(this, tr("The drawing could not be printed. Check the printer, or the file "
                                   "name and folder when printing to a file."));
    }
}

void ViewerWidget::setZoomFromUser(double zoom) {
    m_view->setZoom(zoom);
    m_options.zoom = m_view->zoom();
}

void ViewerWidget::triggerButton(ToolbarButton button) {
    const QPoint centre = m_view->viewport()->rect().center();
    switch (button) {
    case ToolbarButton::ZoomIn:
        m_view->zoomBy(PageView::kZoomStep, centre);
        break;
    case ToolbarButton::ZoomOut:
        m_view->zoomBy(1.0 / PageView::kZoomStep, centre);
        break;
    case ToolbarButton::FitPage:
        setZoomFromUser(0.0);
        break;
    case ToolbarButton::FitWidth:
        m_view->fitWidth();
        break;
    case ToolbarButton::ActualSize:
        setZoomFromUser(1.0);
        break;
    case ToolbarButton::PreviousPage:
        showPage(m_currentPage - 1);
        break;
    case ToolbarButton::NextPage:
        showPage(m_currentPage + 1);
        break;
    case ToolbarButton::Find:
        openFind();
        break;
    case ToolbarButton::Print:
        print();
        break;
    case ToolbarButton::Grid: {
        DisplayOptions options = m_options;
        options.gridVisible = !options.gridVisible;
        setOptions(options);
        break;
    }
    case ToolbarButton::Properties:
        showProperties();
        break;
    case ToolbarButton::Help:
        showHelp(1);
        break;
    case ToolbarButton::Separator:
        break;
    }
}

void ViewerWidget::setToolbarButtonsByUser(const ToolbarButtonSet& buttons) {
    m_options.toolbarButtons = buttons.format();
    rebuildToolbarButtons();
    emit toolbarButtonsChangedByUser();
}

void ViewerWidget::showToolbarMenu(QPoint globalPos) {
    if (!m_options.toolbarCustomizable) {
        return;
    }
    QMenu menu(this);
    const ToolbarButtonSet current = ToolbarButtonSet::parse(m_options.toolbarButtons);
    for (const ToolbarButton button : ToolbarButtonSet::choosable()) {
        QAction* action = menu.addAction(textOf(button));
        action->setCheckable(true);
        action->setChecked(current.contains(button));
        action->setData(static_cast<int>(button));
    }
    if (QAction* chosen = menu.exec(globalPos)) {
        ToolbarButtonSet changed = current;
        changed.toggle(static_cast<ToolbarButton>(chosen->data().toInt()));
        setToolbarButtonsByUser(changed);
    }
}

void ViewerWidget::contextMenuEvent(QContextMenuEvent* event) {
    showContextMenu(event->globalPos());
}

void ViewerWidget::showContextMenu(QPoint globalPos) {
    if (!m_options.contextMenuEnabled) {
        return;
    }
    QMenu menu(this);
    const bool shown = hasDocument();
    QAction* copy = menu.addAction(tr("Copy Text"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(m_selectedItem >= 0);
    connect(copy, &QAction::triggered, this, &ViewerWidget::copySelection);
    menu.addSeparator();
    for (const ToolbarButton button : ToolbarButtonSet::choosable()) {
        if (button == ToolbarButton::Help) {
            continue;
        }
        QAction* action = menu.addAction(textOf(button));
        action->setEnabled(button == ToolbarButton::Properties ? m_options.propertyDialogEnabled
                                                               : shown || button == ToolbarButton::Grid);
        if (button == ToolbarButton::Grid) {
            action->setCheckable(true);
            action->setChecked(m_options.gridVisible);
        }
        action->setData(static_cast<int>(button));
        if (button == ToolbarButton::ActualSize || button == ToolbarButton::NextPage ||
            button == ToolbarButton::Print) {
            menu.addSeparator();
        }
    }
    if (QAction* chosen = menu.exec(globalPos); chosen && chosen != copy) {
        triggerButton(static_cast<ToolbarButton>(chosen->data().toInt()));
    }
}

void ViewerWidget::showAbout() {
    ViewerAboutBox box(this);
    box.exec();
}

void ViewerWidget::showHelp(int) {
    if (!m_help) {
        m_help = new ViewerHelpWindow(this);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void ViewerWidget::showProperties() {
    if (!m_options.propertyDialogEnabled) {
        return;
    }
    ViewerPropertiesDialog dialog(*this, this);
    dialog.exec();
}

} // namespace DrawingViewer
