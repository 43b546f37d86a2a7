#include "control/widgets/FindController.h"

#include "control/widgets/FindBar.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/TextFrameOutline.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace DrawingViewer {

FindController::FindController(FindBar& bar, QWidget* keyScope) : QObject(keyScope), m_bar(bar) {
    connect(&m_bar, &FindBar::textChanged, this, &FindController::run);
    connect(&m_bar, &FindBar::stepRequested, this, &FindController::step);
    // Disabled while the bar is hidden, so Escape still reaches whatever else wants it (a load's Cancel).
    m_closeKey = new QAction(this);
    m_closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    m_closeKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_closeKey->setEnabled(false);
    connect(m_closeKey, &QAction::triggered, &m_bar, &FindBar::close);
    keyScope->addAction(m_closeKey);
    connect(&m_bar, &FindBar::closed, this, [this] {
        m_closeKey->setEnabled(false);
        emit highlightsChanged({}, -1);
        emit closed();
    });
}

const DocumentSearch& FindController::search() const {
    static const DocumentSearch none;
    return m_drawing ? m_drawing->search() : none;
}

void FindController::open() {
    m_bar.open();
    m_closeKey->setEnabled(true);
    if (search().count() == 0 && !m_bar.text().isEmpty()) {
        run();
    } else {
        markPage();
    }
}

void FindController::setDrawing(OpenDrawing* drawing) {
    m_drawing = drawing;
    m_page = 0;
    emit highlightsChanged({}, -1);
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
    if (m_drawing) {
        m_drawing->search().search(m_drawing->document(), m_bar.text(), m_page);
    }
    goToCurrent();
}

void FindController::step(int direction) {
    if (m_bar.isHidden()) {
        // A search the opening runs afresh already stands on the next match from the page shown.
        const bool searchesAfresh = search().count() == 0 && !m_bar.text().isEmpty();
        open();
        if (searchesAfresh && direction > 0) {
            return;
        }
    }
    if (m_drawing) {
        m_drawing->search().step(direction);
    }
    goToCurrent();
}

void FindController::goToCurrent() {
    if (const DocumentSearch::Match* match = search().current()) {
        if (match->page != m_page) {
            emit pageWanted(match->page);
        }
        // The data's panel first, so the place is scrolled to in the room the panel leaves.
        if (match->isData()) {
            emit shapeDataFound(match->shape);
        }
        emit matchShown(outlineOf(*match).boundingRect());
    }
    markPage();
    m_bar.showResult(search().currentIndex(), search().count());
}

QPainterPath FindController::outlineOf(const DocumentSearch::Match& match) const {
    const DrawingPage& page = m_drawing->page(match.page);
    if (match.isData()) {
        // A value is not drawn: its shape's bounds stand for it.
        QPainterPath bounds;
        if (const ContentShape* shape = m_drawing->document().content.shape(page.contentPage, match.shape)) {
            bounds.addRect(shape->boundsInches);
        }
        return bounds;
    }
    return TextFrameOutline::ofRange(std::get<TextFrame>(page.items[static_cast<size_t>(match.item)]),
                                     m_drawing->painter(), match.paragraph, match.start, match.length);
}

void FindController::pageShown(int page) {
    m_page = page;
    markPage();
}

void FindController::markPage() {
    if (!m_drawing || m_bar.isHidden()) {
        emit highlightsChanged({}, -1);
        return;
    }
    QVector<QPainterPath> outlines;
    int current = -1;
    const DocumentSearch& search = m_drawing->search();
    for (int index = 0; index < search.count(); ++index) {
        const DocumentSearch::Match& match = search.matches()[static_cast<size_t>(index)];
        if (match.page == m_page) {
            if (index == search.currentIndex()) {
                current = static_cast<int>(outlines.size());
            }
            outlines << outlineOf(match);
        }
    }
    emit highlightsChanged(outlines, current);
}

} // namespace DrawingViewer
