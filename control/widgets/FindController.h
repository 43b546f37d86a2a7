#pragma once
// The viewer's find: what the find bar asks for, searched in the drawing shown, and where the
// current match is, told by signals: the page to show, the place to scroll to and the marks of the
// page shown. It knows the bar and the drawing, not the window.

#include "control/widgets/DocumentSearch.h"

#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

class QAction;
class QWidget;

namespace DrawingViewer {

class FindBar;
class OpenDrawing;

class FindController : public QObject {
    Q_OBJECT
public:
    // Escape closes the bar anywhere in `keyScope`.
    FindController(FindBar& bar, QWidget* keyScope);

    // Shows the bar, focused, and the matches of the text it holds.
    void open();
    // Goes to the next (+1) or previous (-1) match across pages, opening the bar if need be.
    void step(int direction);
    // The drawing now shown, or none, on its first page; its matches are marked once searchAgain runs.
    void setDrawing(OpenDrawing* drawing);
    // Searches the drawing shown while the bar is open.
    void searchAgain();
    // Marks the matches on the page now shown, the current one standing out.
    void pageShown(int page);

    // Of the drawing shown; empty while none is.
    const DocumentSearch& search() const;

signals:
    void pageWanted(int page);
    // The current match's bounds on the page shown, in page inches, to scroll into sight.
    void matchShown(const QRectF& inches);
    void highlightsChanged(const QVector<QPainterPath>& matches, int current);
    // The current match is in a value of this shape's data (its index among the content page's
    // shapes), on the page shown.
    void shapeDataFound(int shape);
    void closed();

private:
    void run();
    // Shows the current match: its page, scrolled to, marked, and its number in the bar.
    void goToCurrent();
    void markPage();
    QPainterPath outlineOf(const DocumentSearch::Match& match) const;

    FindBar& m_bar;
    QAction* m_closeKey = nullptr; // Escape anywhere in the viewer, live only while the bar is shown
    OpenDrawing* m_drawing = nullptr;
    int m_page = 0;
};

} // namespace DrawingViewer
