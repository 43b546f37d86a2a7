#pragma once
// The viewer's find: what the find bar asks for, searched in the drawing shown, the page switched to
// the current match and scrolled to it, and the matches of the page shown marked in the view.

#include "control/widgets/DocumentSearch.h"

#include <QObject>
#include <QPainterPath>

class QAction;

namespace DrawingViewer {

class FindBar;
class PagePainter;
class PageView;
class ViewerWidget;

class FindController : public QObject {
    Q_OBJECT
public:
    FindController(ViewerWidget& viewer, PageView& view, PagePainter& painter, FindBar& bar);

    // Shows the bar, focused, and the matches of the text it holds.
    void open();
    // Goes to the next (+1) or previous (-1) match across pages, opening the bar if need be.
    void step(int direction);
    // Before the drawing shown is replaced or closed: matches in it would point nowhere.
    void forgetMatches();
    // After that: searches the drawing now shown while the bar is open.
    void searchAgain();
    // Marks the matches on the page now shown, the current one standing out.
    void pageShown();

    const DocumentSearch& search() const { return m_search; }

private:
    void run();
    // Shows the current match: its page, scrolled to, marked, and its number in the bar.
    void goToCurrent();
    QPainterPath outlineOf(const DocumentSearch::Match& match) const;

    ViewerWidget& m_viewer;
    PageView& m_view;
    PagePainter& m_painter;
    FindBar& m_bar;
    QAction* m_closeKey = nullptr; // Escape anywhere in the viewer, live only while the bar is shown
    DocumentSearch m_search;
};

} // namespace DrawingViewer
