#pragma once
// The scrolling canvas that shows one page at the zoom: back colour around a sheet of paper, the
// drawing, an optional grid, and the progress of a load while one runs.

#include "control/model/DrawingPage.h"
#include "control/paint/PagePainter.h"

#include <QAbstractScrollArea>
#include <QColor>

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
    void SetPage(const DrawingPage* page);
    void SetAppearance(const Appearance& appearance);
    void SetScrollbarsVisible(bool visible);

    // 1.0 = 100 %, 0 = the page fits the window (and follows its size).
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }
    // Pixels per page inch now in force.
    double Scale() const;
    void ZoomBy(double factor, QPoint anchor);
    void FitWidth();

    // Progress of a load; `total` < 0 when unknown. An empty address hides it.
    void SetProgress(const QString& address, qint64 received, qint64 total);

    // Where the page's top left corner lies in the viewport.
    QPointF PageOrigin() const;

signals:
    void PageStepRequested(int step);  // PageUp / PageDown
    void PageJumpRequested(bool last); // Home / End
    void ZoomChangedByUser();
    void ContextMenuRequested(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSizeF pageSizePixels() const;
    void updateScrollRanges();
    void paintGrid(QPainter& painter, const QRectF& pageRect) const;
    void paintProgress(QPainter& painter) const;

    PagePainter& m_painter;
    const DrawingPage* m_page = nullptr;
    Appearance m_appearance;
    double m_zoom = 0.0;
    QString m_progressAddress;
    qint64 m_progressReceived = 0;
    qint64 m_progressTotal = -1;
    QPoint m_dragStart;
    QPoint m_dragScroll;
    bool m_dragging = false;
};
