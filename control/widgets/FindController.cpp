#include "control/widgets/FindController.h"

#include "control/widgets/FindBar.h"
#include "control/widgets/PageView.h"
#include "control/widgets/TextFrameOutline.h"
#include "control/widgets/ViewerWidget.h"

#include <QAction>
#include <QKeySequence>

namespace DrawingViewer {

FindController::FindController(ViewerWidget& viewer, PageView& view, PagePainter& painter, FindBar& bar)
    : QObject(&viewer), m_viewer(viewer), m_view(view), m_painter(painter), m_bar(bar) {
    connect(&m_bar, &FindBar::textChanged, this, &FindController::run);
    connect(&m_bar, &FindBar::stepRequested, this, &FindController::step);
    // Disabled while the bar is hidden, so Escape still reaches whatever else wants it (a load's Cancel).
    m_closeKey = new QAction(this);
    m_closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    m_closeKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_closeKey->setEnabled(false);
    connect(m_closeKey, &QAction::triggered, &m_bar, &FindBar::close);
    m_viewer.addAction(m_closeKey);
    connect(&m_bar, &FindBar::closed, this, [this] {
        m_closeKey->setEnabled(false);
        m_view.setHighlights({}, -1);
        m_view.setFocus(Qt::OtherFocusReason);
    });
}

void FindController::open() {
    m_bar.open();
    m_closeKey->setEnabled(true);
    if (m_search.count() == 0 && !m_bar.text().isEmpty()) {
        run();
    } else {
        pageShown();
    }
}

void FindController::forgetMatches() {
    m_search.clear();
    m_view.setHighlights({}, -1);
}

// The bar counts as open once shown, even while the control itself is not on screen yet.
void FindController::searchAgain() {
    if (!m_bar.isHidden()) {
        run();
    } else {
        m_bar.showResult(-1, 0);
    }
}

void FindController::run() {
    if (const DrawingDocument* document = m_viewer.document()) {
        m_search.search(*document, m_bar.text(), m_viewer.currentPage());
    } else {
        m_search.clear();
    }
    goToCurrent();
}

void FindController::step(int direction) {
    if (m_bar.isHidden()) {
        // A search the opening runs afresh already stands on the next match from the page shown.
        const bool searchesAfresh = m_search.count() == 0 && !m_bar.text().isEmpty();
        open();
        if (searchesAfresh && direction > 0) {
            return;
        }
    }
    m_search.step(direction);
    goToCurrent();
}

void FindController::goToCurrent() {
    if (const DocumentSearch::Match* match = m_search.current()) {
        if (match->page != m_viewer.currentPage()) {
            m_viewer.showPage(match->page);
        }
        m_view.scrollIntoView(outlineOf(*match).boundingRect());
    }
    pageShown();
    m_bar.showResult(m_search.currentIndex(), m_search.count());
}

QPainterPath FindController::outlineOf(const DocumentSearch::Match& match) const {
    const DrawingPage& page = m_viewer.document()->pages[static_cast<size_t>(match.page)];
    return TextFrameOutline::ofRange(std::get<TextFrame>(page.items[static_cast<size_t>(match.item)]),
                                     m_painter, match.paragraph, match.start, match.length);
}

void FindController::pageShown() {
    if (!m_viewer.document() || m_bar.isHidden()) {
        m_view.setHighlights({}, -1);
        return;
    }
    QVector<QPainterPath> outlines;
    int current = -1;
    for (int index = 0; index < m_search.count(); ++index) {
        const DocumentSearch::Match& match = m_search.matches()[static_cast<size_t>(index)];
        if (match.page == m_viewer.currentPage()) {
            if (index == m_search.currentIndex()) {
                current = static_cast<int>(outlines.size());
            }
            outlines << outlineOf(match);
        }
    }
    m_view.setHighlights(outlines, current);
}

} // namespace DrawingViewer
