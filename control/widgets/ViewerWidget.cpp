#include "control/widgets/ViewerWidget.h"

#include "control/fetch/DocumentLoader.h"
#include "control/fetch/FetchCancel.h"
#include "control/widgets/LoadInputGuard.h"
#include "control/widgets/PageView.h"

#include "control/widgets/ViewerAboutBox.h"
#include "control/widgets/ViewerAlert.h"
#include "control/widgets/ViewerHelpWindow.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include <QPushButton>

#include <QAction>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>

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
    layout->addWidget(m_bottomRow);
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

void ViewerWidget::rebuildToolbarButtons() {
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
    m_painter.reset();
    m_document = std::move(outcome.document);
    m_location = shown;
    m_currentPage = 0;
    rebuildTabs();
    showPage(0);
    return true;
}

void ViewerWidget::closeDocument() {
    m_view->setPage(nullptr);
    m_painter.reset();
    m_document.reset();
    m_location.clear();
    m_currentPage = 0;
    rebuildTabs();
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
    m_currentPage = std::clamp(index, 0, static_cast<int>(m_document->pages.size()) - 1);
    m_view->setPage(&m_document->pages[static_cast<size_t>(m_currentPage)]);
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(m_currentPage);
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
        m_options.toolbarButtons = changed.format();
        rebuildToolbarButtons();
        emit toolbarButtonsChangedByUser();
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
        if (button == ToolbarButton::ActualSize || button == ToolbarButton::NextPage) {
            menu.addSeparator();
        }
    }
    if (QAction* chosen = menu.exec(globalPos)) {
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
