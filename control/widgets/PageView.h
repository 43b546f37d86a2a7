#pragma once
// The scrolling canvas that shows one page at the zoom: back colour around a sheet of paper, the
// drawing, an optional grid, the matches of a search and the selected text frame over it, and the
// progress of a load while one runs.

#include "control/model/DrawingPage.h"
#include "control/paint/PagePainter.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <chrono>

class QPushButton;

namespace DrawingViewer {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Appearance {
        QColor backColor = Qt::gray;
        QColor pageColor = Qt::white;
        bool pageVisible = true;
        bool gridVisible = false;
        bool highQuality = true;
    };

    explicit PageView(PagePainter& painter, QWidget* parent = nullptr);

    // The page shown, or none; the page must outlive its showing.
    void setPage(const DrawingPage* page);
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
    static void setSlowPaint(std::chrono::milliseconds least);
    // How long one paint may draw the page's items; a page that takes longer builds up over the
    // next paints, each as long, with the window's events handled between them.
    static void setPaintBudget(std::chrono::milliseconds budget);
    // Whether part of the page shown is still to be drawn.
    bool isBuildingUp() const { return m_buildingUp; }
    // The factor of one zoom step, by key, wheel notch or toolbar button.
    static constexpr double kZoomStep = 1.25;
    void fitWidth();

    // Progress of a load, with its Cancel button; `total` < 0 when unknown. An empty address hides it.
    void setProgress(const QString& address, qint64 received, qint64 total);
    // Shows that the drawing `name` is being read, with the same Cancel button; cleared by
    // setProgress with an empty address.
    void setReading(const QString& name);
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Where the page's top left corner lies in the viewport.
    QPointF pageOrigin() const;
    // Page inches to viewport pixels, at the zoom and scroll in force.
    QTransform pageTransform() const;

    // Outlines in page inches marked over the drawing: the matches of a search, the current one
    // (an index into them, or -1) standing out, and the selected text frame's thin frame.
    void setHighlights(const QVector<QPainterPath>& matches, int current);
    void setSelection(const QPolygonF& outline);
    // Scrolls the least that brings `inches` (page inches) into sight, at the zoom in force.
    void scrollIntoView(const QRectF& inches);

signals:
    void pageStepRequested(int step);  // PageUp / PageDown
    void pageJumpRequested(bool last); // Home / End
    void zoomChangedByUser();
    void contextMenuRequested(QPoint globalPos);
    void cancelRequested();
    // A left click that did not drag the page, at this point of the page (in inches).
    void clicked(QPointF inches);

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
    QSizeF pageSizePixels() const;
    QRect progressBox() const;
    void updateScrollRanges();
    void paintGrid(QPainter& painter, const QRectF& pageRect) const;
    void paintProgress(QPainter& painter) const;
    void paintHint(QPainter& painter) const;
    void holdFrameForZoom();
    void paintHeldFrame(QPainter& painter);
    void repaintSoon();
    void paintMarks(QPainter& painter);
    void buildMarks(double scale);

    PagePainter& m_painter;
    const DrawingPage* m_page = nullptr;
    Appearance m_appearance;
    double m_zoom = 0.0;
    QString m_progressAddress;
    qint64 m_progressReceived = 0;
    qint64 m_progressTotal = -1;
    bool m_reading = false;
    // The frame shown before a zoom step, with the scale and page origin it was painted at.
    QImage m_heldFrame;
    double m_heldScale = 0.0;
    QPointF m_heldOrigin;
    bool m_heldFrameShown = false; // alone, at once; it then stays over the page while that builds up
    bool m_buildingUp = false;
    bool m_repaintQueued = false;
    std::chrono::milliseconds m_slowestPaint{0}; // of the page shown

    QPushButton* m_cancelButton = nullptr;
    QPoint m_dragStart;
    QPoint m_dragScroll;
    bool m_dragging = false;
    QVector<QPainterPath> m_matches; // in page inches
    int m_currentMatch = -1;
    QVector<QPainterPath> m_marks; // the matches widened, in pixels from the page's corner at:
    double m_marksScale = 0.0;     // 0 while they wait to be built
    QPolygonF m_selection;
};

} // namespace DrawingViewer
