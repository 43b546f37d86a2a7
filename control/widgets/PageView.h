#pragma once
// The scrolling canvas that shows one page at the zoom: back colour around a sheet of paper, the
// drawing, an optional grid and the page's marks over it, the progress of a load while one runs.
// Its parts: the geometry, the held zoom frame, the marks, the grid, the load overlay and the input
// that turns its events into commands.

#include "control/model/DrawingPage.h"
#include "control/paint/PagePainter.h"
#include "control/widgets/CommentMarks.h"
#include "control/widgets/HeldZoomFrame.h"
#include "control/widgets/PageAppearance.h"
#include "control/widgets/PageGeometry.h"
#include "control/widgets/PageMarks.h"
#include "control/widgets/ViewerCommand.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <chrono>

class QPushButton;

namespace DrawingViewer {

class LoadOverlay;
class PageViewInput;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Appearance = PageAppearance;

    explicit PageView(QWidget* parent = nullptr);

    // The page shown and the painter of its document, or none; both must outlive its showing.
    void setPage(const DrawingPage* page, PagePainter* painter);
    void setAppearance(const Appearance& appearance);
    void setScrollbarsVisible(bool visible);

    // 1.0 = 100 %, 0 = the page fits the window (and follows its size).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Pixels per page inch now in force.
    double scale() const;
    void zoomBy(double factor, QPoint anchor);
    // A zoom step on a page that once took at least this long to paint shows the frame it had,
    // scaled, at once, and the page drawn anew right after.
    static void setSlowPaint(std::chrono::milliseconds least) { s_slowPaint = least; }
    // How long one paint may draw the page's items; a page that takes longer builds up over the
    // next paints, each as long, with the window's events handled between them.
    static void setPaintBudget(std::chrono::milliseconds budget) { s_paintBudget = budget; }
    // Whether part of the page shown is still to be drawn.
    bool isBuildingUp() const { return m_buildingUp; }
    static constexpr double kZoomStep = PageGeometry::kZoomStep;
    void fitWidth();

    // The progress of a load and the hint while nothing is shown.
    LoadOverlay& loadOverlay() const { return *m_overlay; }
    QPushButton* cancelButton() const;

    // Where the page's top left corner lies in the viewport.
    QPointF pageOrigin() const;
    // Page inches to viewport pixels, at the zoom and scroll in force.
    QTransform pageTransform() const;

    // Outlines in page inches marked over the drawing: the matches of a search, the current one
    // (an index into them, or -1) standing out, and the selected text frame's thin frame.
    void setHighlights(const QVector<QPainterPath>& matches, int current);
    void setSelection(const QPolygonF& outline);
    // The comments marked over the page; none while markup is not shown.
    void setCommentMarkers(QVector<CommentMarks::Marker> markers);
    const CommentMarks& commentMarks() const { return m_comments; }
    // The tip of the comment marker under `viewportPoint`; empty where there is none.
    QString commentTipAt(QPointF viewportPoint) const;
    // Over a link the pointing hand and the link's tip; an empty tip, the usual cursor and none.
    void setLinkUnderMouse(const QString& toolTip);
    // The page point (in inches) under this viewport point.
    QPointF inchesAt(QPoint viewportPosition) const {
        return pageTransform().inverted().map(QPointF(viewportPosition));
    }
    // Scrolls the least that brings `inches` (page inches) into sight, at the zoom in force.
    void scrollIntoView(const QRectF& inches);

signals:
    // A key of the view asks for a command of the command table.
    void commandRequested(ViewerCommand command);
    void zoomChangedByUser();
    void contextMenuRequested(QPoint globalPos);
    // A left click that did not drag the page, at this point of the page (in inches).
    void clicked(QPointF inches);
    // The same with Ctrl held.
    void controlClicked(QPointF inches);
    // The mouse rests over this point of the page (in inches; at `viewportPoint`), no button held.
    void hovered(QPointF inches, QPointF viewportPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PageGeometry geometry() const;
    QPoint scrollValues() const;
    void setScrollValues(QPoint values);
    void updateScrollRanges();
    void connectInput();
    void holdFrameForZoom();
    void repaintSoon();
    void paintPage(QPainter& painter, const QRegion& region);

    static inline std::chrono::milliseconds s_slowPaint{50};
    // With the paper and the window's own painting, a first frame within a tenth of a second.
    static inline std::chrono::milliseconds s_paintBudget{60};

    PagePainter* m_painter = nullptr;
    const DrawingPage* m_page = nullptr;
    Appearance m_appearance;
    double m_zoom = 0.0;
    HeldZoomFrame m_heldFrame;
    PageMarks m_marks;
    CommentMarks m_comments;
    LoadOverlay* m_overlay = nullptr;
    PageViewInput* m_input = nullptr;
    bool m_buildingUp = false;
    bool m_repaintQueued = false;
    std::chrono::milliseconds m_slowestPaint{0}; // of the page shown
};

} // namespace DrawingViewer
