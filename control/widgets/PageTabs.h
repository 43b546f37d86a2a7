#pragma once
// The row of page tabs under the page view: one tab per page of the drawing shown, the current one
// chosen, and the user's choice of another told by a signal.

#include <QStringList>
#include <QWidget>

class QTabBar;

namespace DrawingViewer {

class PageTabs : public QWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent = nullptr);

    // Tabs named so, none chosen by the user yet.
    void setPages(const QStringList& names);
    // Chooses the tab of the page shown, without telling.
    void setCurrent(int page);
    QTabBar* tabBar() const { return m_tabs; }

signals:
    void pageChosen(int page);

private:
    QTabBar* m_tabs = nullptr;
};

} // namespace DrawingViewer
