#pragma once
// What the pointer does with what a drawing holds besides its picture: a click selects the shape
// under it for the Shape Data panel, a link under the pointer shows as the pointing hand and its tip,
// a Ctrl+click or the context menu follows it (through HyperlinkFollower), and the place a link names
// is shown.

#include "control/model/ShapeContent.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <optional>

class QWidget;

namespace DrawingViewer {

class HyperlinkFollower;
class OpenDrawing;
class PageView;
class ShapeDataPanel;

class ContentPointer : public QObject {
    Q_OBJECT
public:
    ContentPointer(PageView* view, ShapeDataPanel* panel, QWidget* dialogParent);

    // The page shown, of the drawing at `location`; none while `drawing` is null. Another page or
    // drawing drops the selection.
    void show(const OpenDrawing* drawing, int page, const QString& location);

    void selectAt(QPointF inches);
    // Selects the shape by its index among the page's content shapes and lists its data.
    void selectShape(int shape);
    const ContentShape* selectedShape() const;

    // The first of the links of the shape there: the one a click follows and the tip names.
    std::optional<ShapeLink> linkAt(QPointF inches) const;
    // The links under the context menu opened at `globalPos`, by their tips, kept for its Follow
    // Link entries until released; the first is chosen until another is.
    QStringList holdMenuLinksAt(QPoint globalPos);
    void chooseMenuLink(int index) { m_menuLinkChosen = index; }
    void releaseMenuLinks() { m_menuLinks.clear(); }
    void followMenuLink();
    // A sub-address of the drawing shown, as a link into it names its page and shape.
    void goToSubAddress(const QString& subAddress);

signals:
    void pageWanted(int page);
    void drawingWanted(const QString& location, const QString& subAddress);

private:
    void hover(QPointF inches, QPointF viewportPoint);
    void followAt(QPointF inches);
    void follow(const ShapeLink& link);
    void showLinkedPlace(int page, const QString& shapeName);
    int contentPage() const;
    const ContentShape* linkedShapeAt(QPointF inches) const;

    PageView* m_view;
    ShapeDataPanel* m_panel;
    HyperlinkFollower* m_links;
    const OpenDrawing* m_drawing = nullptr;
    int m_page = 0;
    QString m_location;
    int m_selectedShape = -1;       // among the page's content shapes
    QVector<ShapeLink> m_menuLinks; // under the context menu while it is open
    int m_menuLinkChosen = 0;
};

} // namespace DrawingViewer
