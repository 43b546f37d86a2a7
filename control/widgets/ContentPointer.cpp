/*
 * Connects the page view's pointer signals to the content of the drawing shown. A hover sets the
 * comment or link tip. A Ctrl+click, queued, follows the first link of the shape under the point.
 * The context menu holds a shape's links so that a chosen one can be followed. A selection feeds
 * the Shape Data panel. show must be called whenever the drawing or page changes, because every
 * lookup reaches the content page through m_drawing and m_page. Following is handed to
 * HyperlinkFollower; its pageWanted comes back to showLinkedPlace, and its drawingWanted is passed
 * on queued.
 */
#include "control/widgets/ContentPointer.h"

#include "control/widgets/HyperlinkFollower.h"
#include "control/widgets/HyperlinkTarget.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ShapeDataPanel.h"

namespace DrawingViewer {

ContentPointer::ContentPointer(PageView* view, ShapeDataPanel* panel, QWidget* dialogParent)
    : QObject(dialogParent), m_view(view), m_panel(panel), m_links(new HyperlinkFollower(dialogParent)) {
    // Following may open another drawing, which is better not done inside the click's own handler.
    connect(m_view, &PageView::controlClicked, this, &ContentPointer::followAt, Qt::QueuedConnection);
    connect(m_view, &PageView::hovered, this, &ContentPointer::hover);
    connect(m_links, &HyperlinkFollower::pageWanted, this, &ContentPointer::showLinkedPlace);
    connect(m_links, &HyperlinkFollower::drawingWanted, this, &ContentPointer::drawingWanted,
            Qt::QueuedConnection);
}

void ContentPointer::show(const OpenDrawing* drawing, int page, const QString& location) {
    // Compared before the fields are overwritten, so the check sees the old drawing and page.
    const bool other = drawing != m_drawing || page != m_page;
    m_drawing = drawing;
    m_page = page;
    m_location = location;
    // A null drawing clears the selection even when it was already null.
    if (other || !drawing) {
        m_selectedShape = -1;
        m_panel->showShape(nullptr);
    }
}

int ContentPointer::contentPage() const {
    // No drawing, or a page index past the drawing's pages, gives -1.
    return m_drawing && m_page < static_cast<int>(m_drawing->document().pages.size())
               ? m_drawing->page(m_page).contentPage
               : -1;
}

void ContentPointer::selectAt(QPointF inches) {
    if (!m_drawing) {
        return;
    }
    const DocumentContent& content = m_drawing->document().content;
    m_selectedShape = content.indexOf(contentPage(), content.shapeAt(contentPage(), inches));
    m_panel->showShape(selectedShape());
}

void ContentPointer::selectShape(int shape) {
    if (!m_drawing) {
        return;
    }
    // An index the page does not have clears the selection to -1.
    m_selectedShape = m_drawing->document().content.shape(contentPage(), shape) ? shape : -1;
    m_panel->showShape(selectedShape());
}

const ContentShape* ContentPointer::selectedShape() const {
    return m_drawing ? m_drawing->document().content.shape(contentPage(), m_selectedShape) : nullptr;
}

const ContentShape* ContentPointer::linkedShapeAt(QPointF inches) const {
    return m_drawing ? m_drawing->document().content.linkedShapeAt(contentPage(), inches) : nullptr;
}

std::optional<ShapeLink> ContentPointer::linkAt(QPointF inches) const {
    const ContentShape* linked = linkedShapeAt(inches);
    // Only the first of the shape's links is used here; the context menu offers all of them.
    return linked ? std::optional<ShapeLink>(linked->links.first()) : std::nullopt;
}

// A comment's marker speaks first; else a link shows the pointing hand and its tip.
void ContentPointer::hover(QPointF inches, QPointF viewportPoint) {
    // A comment tip wins over a link: the cursor is reset and the method returns before the link
    // tip could replace it.
    if (const QString comment = m_view->commentTipAt(viewportPoint); !comment.isEmpty()) {
        m_view->viewport()->unsetCursor();
        m_view->viewport()->setToolTip(comment);
        return;
    }
    const std::optional<ShapeLink> link = linkAt(inches);
    // An empty string is passed when no link lies under the pointer.
    m_view->setLinkUnderMouse(link ? HyperlinkFollower::toolTipOf(*link) : QString());
}

QStringList ContentPointer::holdMenuLinksAt(QPoint globalPos) {
    const ContentShape* linked =
        linkedShapeAt(m_view->inchesAt(m_view->viewport()->mapFromGlobal(globalPos)));
    // Copied, so the entries can still be followed after the pointer leaves the shape; each new
    // menu resets the choice to the first link.
    m_menuLinks = linked ? linked->links : QVector<ShapeLink>();
    m_menuLinkChosen = 0;
    QStringList tips;
    for (const ShapeLink& link : m_menuLinks) {
        tips << HyperlinkFollower::toolTipOf(link);
    }
    return tips;
}

void ContentPointer::followMenuLink() {
    // chooseMenuLink takes any int and releaseMenuLinks empties the list, so the index is checked
    // here.
    if (m_menuLinkChosen >= 0 && m_menuLinkChosen < m_menuLinks.size()) {
        follow(m_menuLinks[m_menuLinkChosen]);
    }
}

void ContentPointer::followAt(QPointF inches) {
    if (const std::optional<ShapeLink> link = linkAt(inches)) {
        follow(*link);
    }
}

void ContentPointer::follow(const ShapeLink& link) {
    if (m_drawing) {
        // Nothing is followed while no drawing is shown; the follower gets the current location
        // and the drawing's page names.
        m_links->follow(link, m_location, m_drawing->pageNames());
    }
}

void ContentPointer::showLinkedPlace(int page, const QString& shapeName) {
    emit pageWanted(page); // shown at once, and told back through show()
    if (m_drawing) {
        const DocumentContent& content = m_drawing->document().content;
        if (const ContentShape* shape = content.shapeNamed(contentPage(), shapeName)) {
            // The shape is looked up on the content page of the newly shown page, so pageWanted
            // must have reached show() by now.
            m_view->scrollIntoView(shape->boundsInches);
            selectShape(content.indexOf(contentPage(), shape)); // the shape the link names, and its data
        }
    }
}

void ContentPointer::goToSubAddress(const QString& subAddress) {
    if (!m_drawing || subAddress.isEmpty()) {
        return;
    }
    // A sub-address whose page is not found is ignored.
    if (const int page = HyperlinkTarget::pageNamed(subAddress, m_drawing->pageNames()); page >= 0) {
        // The shape name is whatever follows the first '/', trimmed: "Page/Shape" names "Shape";
        // with no '/' it is empty.
        showLinkedPlace(page, subAddress.section(QLatin1Char('/'), 1).trimmed());
    }
}

} // namespace DrawingViewer
