/*
 * Wraps a QTabBar in a row with no margins. Only the user's tab changes reach pageChosen, because
 * setPages and setCurrent block the bar's signals while they change it.
 */
#include "control/widgets/PageTabs.h"

#include <QBoxLayout>
#include <QTabBar>

namespace DrawingViewer {

PageTabs::PageTabs(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_tabs, 1);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The bar reports -1 when it has no tabs, and that is not forwarded.
        if (index >= 0) {
            emit pageChosen(index);
        }
    });
}

void PageTabs::setPages(const QStringList& names) {
    // Removing and adding tabs changes the bar's current index, which must not be taken as the
    // user's choice.
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0) {
        m_tabs->removeTab(0);
    }
    for (const QString& name : names) {
        m_tabs->addTab(name);
    }
}

void PageTabs::setCurrent(int page) {
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(page);
}

} // namespace DrawingViewer
