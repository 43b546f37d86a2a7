#include "control/widgets/PageView.h"

#include "control/widgets/DisplayOptions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>
#include <cmath>

namespace DrawingViewer {

namespace {
constexpr double kMargin = 16.0;        // pixels of back colour around the sheet
constexpr double kPixelsPerInch = 96.0; // at 100 %
} // namespace

PageView::PageView(PagePainter& painter, QWidget* parent) : QAbstractScrollArea(parent), m_painter(painter) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_cancelButton = new QPushButton(tr("Cancel"), viewport());
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &PageView::cancelRequested);
}

void PageView::setPage(const DrawingPage* page) {
    m_page = page;
    m_heldFrame = QImage();
    m_buildingUp = false;
    m_slowestPaint = std::chrono::milliseconds(0);
    updateScrollRanges();
    viewport()->update();
}

void PageView::setAppearance(const Appearance& appearance) {
    m_appearance = appearance;
    updateScrollRanges();
    viewport()->update();
}

void PageView::setScrollbarsVisible(bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

namespace {
std::chrono::milliseconds& slowPaint() {
    static std::chrono::milliseconds least{50};
    return least;
}
// With the paper and the window's own painting, a first frame within a tenth of a second.
std::chrono::milliseconds& paintBudget() {
    static std::chrono::milliseconds budget{60};
    return budget;
}
} // namespace

void PageView::setSlowPaint(std::chrono::milliseconds least) {
    slowPaint() = least;
}

void PageView::setPaintBudget(std::chrono::milliseconds budget) {
    paintBudget() = budget;
}

void PageView::repaintSoon() {
    if (m_repaintQueued) {
        return;
    }
    m_repaintQueued = true;
    QTimer::singleShot(0, viewport(), [this] {
        m_repaintQueued = false;
        viewport()->update();
    });
}

// Grabbed before the zoom changes: at the old zoom its tiles are kept, so the grab only copies them.
void PageView::holdFrameForZoom() {
    if (!m_page || m_slowestPaint < slowPaint() || !m_progressAddress.isEmpty()) {
        return;
    }
    m_heldFrame = QImage();
    m_heldFrame = viewport()->grab().toImage();
    m_heldScale = scale();
    m_heldOrigin = pageOrigin();
    m_heldFrameShown = false;
}

// The held frame where its page points now lie.
void PageView::paintHeldFrame(QPainter& painter) {
    const double factor = scale() / m_heldScale;
    const QSizeF size = QSizeF(m_heldFrame.size()) / m_heldFrame.devicePixelRatio() * factor;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(pageOrigin() - m_heldOrigin * factor, size), m_heldFrame);
    painter.restore();
}

void PageView::setZoom(double zoom) {
    holdFrameForZoom();
    m_zoom = DisplayOptions::saneZoom(zoom);
    updateScrollRanges();
    viewport()->update();
}

double PageView::scale() const {
    if (m_zoom > 0.0 || !m_page) {
        return (m_zoom > 0.0 ? m_zoom : 1.0) * kPixelsPerInch;
    }
    const QSizeF page = m_page->sizeInches;
    const QSizeF room(std::max(1.0, viewport()->width() - 2 * kMargin),
                      std::max(1.0, viewport()->height() - 2 * kMargin));
    return std::max(0.01, std::min(room.width() / page.width(), room.height() / page.height()));
}

QSizeF PageView::pageSizePixels() const {
    return m_page ? m_page->sizeInches * scale() : QSizeF();
}

QPointF PageView::pageOrigin() const {
    const QSizeF page = pageSizePixels();
    const QSize view = viewport()->size();
    const double x = page.width() + 2 * kMargin <= view.width() ? (view.width() - page.width()) / 2.0
                                                                : kMargin - horizontalScrollBar()->value();
    const double y = page.height() + 2 * kMargin <= view.height() ? (view.height() - page.height()) / 2.0
                                                                  : kMargin - verticalScrollBar()->value();
    // On whole pixels, so that the page's edges are sharp and its painted tiles can be copied.
    return {std::round(x), std::round(y)};
}

QTransform PageView::pageTransform() const {
    const QPointF origin = pageOrigin();
    const double scale = this->scale();
    return QTransform(scale, 0, 0, scale, origin.x(), origin.y());
}

void PageView::setHighlights(const QVector<QPainterPath>& matches, int current) {
    m_matches = matches;
    m_currentMatch = current;
    m_marksScale = 0.0; // built at the next paint, at the zoom it paints at
    viewport()->update();
}

void PageView::setSelection(const QPolygonF& outline) {
    m_selection = outline;
    viewport()->update();
}

void PageView::scrollIntoView(const QRectF& inches) {
    if (!m_page) {
        return;
    }
    const QRectF wanted = pageTransform().mapRect(inches).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QRectF view(viewport()->rect());
    // What does not fit is centred.
    const auto scroll = [](QScrollBar* bar, double low, double high, double viewLow, double viewHigh) {
        if (high - low > viewHigh - viewLow) {
            bar->setValue(bar->value() +
                          static_cast<int>(std::lround((low + high - viewLow - viewHigh) / 2)));
        } else if (low < viewLow) {
            bar->setValue(bar->value() + static_cast<int>(std::floor(low - viewLow)));
        } else if (high > viewHigh) {
            bar->setValue(bar->value() + static_cast<int>(std::ceil(high - viewHigh)));
        }
    };
    scroll(horizontalScrollBar(), wanted.left(), wanted.right(), view.left(), view.right());
    scroll(verticalScrollBar(), wanted.top(), wanted.bottom(), view.top(), view.bottom());
    viewport()->update();
}

void PageView::updateScrollRanges() {
    const QSizeF page = pageSizePixels();
    const QSize view = viewport()->size();
    const auto range = [](double content, int room) {
        return static_cast<int>(std::clamp(std::ceil(content + 2 * kMargin - room), 0.0, 1e9));
    };
    horizontalScrollBar()->setRange(0, range(page.width(), view.width()));
    verticalScrollBar()->setRange(0, range(page.height(), view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void PageView::zoomBy(double factor, QPoint anchor) {
    if (!m_page) {
        return;
    }
    holdFrameForZoom();
    // The page point under the anchor stays under it.
    const double before = scale();
    const QPointF pagePoint = (QPointF(anchor) - pageOrigin()) / before;
    m_zoom = DisplayOptions::saneZoom(before / kPixelsPerInch * factor);
    updateScrollRanges();
    const double after = scale();
    const QPointF wanted = QPointF(anchor) - pagePoint * after; // where the origin must go
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(kMargin - wanted.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(kMargin - wanted.y())));
    viewport()->update();
    emit zoomChangedByUser();
}

void PageView::fitWidth() {
    if (!m_page) {
        return;
    }
    const double room = std::max(1.0, viewport()->width() - 2 * kMargin);
    setZoom(room / m_page->sizeInches.width() / kPixelsPerInch);
    emit zoomChangedByUser();
}

void PageView::setReading(const QString& name) {
    setProgress(name, 0, -1);
    m_reading = !name.isEmpty();
}

void PageView::setProgress(const QString& address, qint64 received, qint64 total) {
    m_reading = false;
    m_progressAddress = address;
    m_progressReceived = received;
    m_progressTotal = total;
    const QRect box = progressBox();
    const QSize button = m_cancelButton->sizeHint();
    m_cancelButton->move(box.right() - 10 - button.width(), box.bottom() - 4 - button.height());
    m_cancelButton->resize(button);
    m_cancelButton->setVisible(!address.isEmpty());
    viewport()->update();
}

QRect PageView::progressBox() const {
    const QRect area = viewport()->rect();
    return {area.center().x() - 180, area.center().y() - 36, 360, 88};
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

// Scrolling moves the pixels already shown and paints only the strip it uncovers; the progress box
// stays in the middle, so while it shows the whole view is painted again.
void PageView::scrollContentsBy(int dx, int dy) {
    if (m_progressAddress.isEmpty()) {
        viewport()->scroll(dx, dy, viewport()->rect()); // moves pixels, not child widgets
    } else {
        viewport()->update();
    }
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Qt limits the painting to the region but does not tell the painter: set it, so that only the
    // items and tiles that meet it are visited.
    painter.setClipRegion(event->region());
    painter.fillRect(viewport()->rect(), m_appearance.backColor);
    if (m_page && !m_heldFrame.isNull() && !m_heldFrameShown) {
        // The page is painted anew once this is on screen.
        paintHeldFrame(painter);
        m_heldFrameShown = true;
        repaintSoon();
        return;
    }
    if (m_page) {
        const QRectF pageRect(pageOrigin(), pageSizePixels());
        if (m_appearance.pageVisible) {
            painter.fillRect(pageRect.translated(3, 3), QColor(0, 0, 0, 60));
            painter.fillRect(pageRect, m_appearance.pageColor);
        }
        if (m_appearance.gridVisible) {
            paintGrid(painter, pageRect);
        }
        painter.save();
        painter.setTransform(pageTransform(), true);
        PagePainter::Options options;
        options.highQuality = m_appearance.highQuality;
        options.keepTiles = true;
        options.deadline = QDeadlineTimer(paintBudget());
        QElapsedTimer clock;
        clock.start();
        const bool whole = m_painter.paint(painter, *m_page, options);
        m_slowestPaint = std::max(m_slowestPaint, std::chrono::milliseconds(clock.elapsed()));
        painter.restore();
        // A strip (a scroll's) painted whole says nothing of the rest of the view: a paint of all of
        // it tells whether the page is whole, and only then does the held frame go.
        if (!whole) {
            m_buildingUp = true;
        } else if (QRegion(viewport()->rect()).subtracted(event->region()).isEmpty()) {
            m_buildingUp = false;
            m_heldFrame = QImage();
        }
        if (m_buildingUp || !m_heldFrame.isNull()) {
            repaintSoon();
        }
        if (!m_heldFrame.isNull()) {
            paintHeldFrame(painter); // the picture the user had, until the new one is whole
        } else {
            paintMarks(painter);
        }
    }
    if (!m_progressAddress.isEmpty()) {
        paintProgress(painter);
    } else if (!m_page) {
        paintHint(painter);
    }
}

// Matches in a translucent yellow, the current one in orange with an outline, the selection as a thin
// dashed frame; the fills are light enough that the text stays readable.
void PageView::paintMarks(QPainter& painter) {
    const double scale = this->scale();
    if (scale != m_marksScale) {
        buildMarks(scale);
    }
    const QPointF origin = pageOrigin();
    // A scroll paints a strip: marks away from it are left as the pixels already shown have them.
    QRectF painted(viewport()->rect());
    if (const QRegion clip = painter.paintEngine()->systemClip(); !clip.isEmpty()) {
        painted = painter.deviceTransform().inverted().mapRect(QRectF(clip.boundingRect()));
    }
    const QRectF near = painted.translated(-origin).adjusted(-2, -2, 2, 2); // the current one's pen
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    for (int index = 0; index < m_marks.size(); ++index) {
        if (!m_marks[index].boundingRect().intersects(near)) {
            continue;
        }
        const bool current = index == m_currentMatch;
        painter.setPen(current ? QPen(QColor(200, 90, 0), 1.5) : Qt::NoPen);
        painter.setBrush(current ? QColor(255, 150, 0, 110) : QColor(255, 230, 0, 110));
        painter.drawPath(m_marks[index]);
    }
    painter.restore();
    if (!m_selection.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(pageTransform().map(m_selection));
        painter.restore();
    }
}

// Each match's outline in pixels from the page's corner, a little wider than the glyphs so the mark
// reads at any zoom: made when the matches or the zoom change, not on every paint.
void PageView::buildMarks(double scale) {
    const QTransform toPixels = QTransform::fromScale(scale, scale);
    const QPainterPathStroker widening(QPen(Qt::black, 3.0));
    m_marks.clear();
    m_marks.reserve(m_matches.size());
    for (const QPainterPath& match : m_matches) {
        const QPainterPath shown = toPixels.map(match);
        m_marks << widening.createStroke(shown).united(shown);
    }
    m_marksScale = scale;
}

// With nothing to show, a word on how to show something.
void PageView::paintHint(QPainter& painter) const {
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(viewport()->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("No drawing is open.\nOpen one from the File menu: from disk, from a web address or "
                        "from a template."));
}

// Lines every quarter inch, stronger every inch, thinned out when they would crowd.
void PageView::paintGrid(QPainter& painter, const QRectF& pageRect) const {
    const double scale = this->scale();
    double step = 0.25;
    while (step * scale < 8.0) {
        step *= 2.0;
    }
    const QColor minor(0, 0, 0, 28);
    const QColor major(0, 0, 0, 60);
    painter.save();
    painter.setClipRect(pageRect.intersected(QRectF(viewport()->rect())));
    const int columns = static_cast<int>(m_page->sizeInches.width() / step);
    const int rows = static_cast<int>(m_page->sizeInches.height() / step);
    for (int i = 0; i <= columns; ++i) {
        const double inches = i * step;
        painter.setPen(std::fmod(inches, 1.0) < 1e-9 ? major : minor);
        const double x = pageRect.left() + inches * scale;
        painter.drawLine(QPointF(x, pageRect.top()), QPointF(x, pageRect.bottom()));
    }
    for (int i = 0; i <= rows; ++i) {
        const double inches = i * step;
        painter.setPen(std::fmod(inches, 1.0) < 1e-9 ? major : minor);
        const double y = pageRect.top() + inches * scale;
        painter.drawLine(QPointF(pageRect.left(), y), QPointF(pageRect.right(), y));
    }
    painter.restore();
}

void PageView::paintProgress(QPainter& painter) const {
    const QRect box = progressBox();
    painter.fillRect(box, QColor(255, 255, 255, 235));
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect text(box.left() + 10, box.top() + 6, box.width() - 20, 26);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_progressAddress, Qt::ElideMiddle, text.width()));
    const QRect bar(box.left() + 10, box.top() + 36, box.width() - 20, 14);
    painter.drawRect(bar);
    if (m_progressTotal > 0) {
        const double share = std::clamp(static_cast<double>(m_progressReceived) / m_progressTotal, 0.0, 1.0);
        painter.fillRect(QRectF(bar.left() + 1, bar.top() + 1, (bar.width() - 1) * share, bar.height() - 1),
                         QColor(60, 120, 200));
    }
    painter.drawText(
        QRect(box.left() + 10, bar.bottom() + 4, box.width() - 20, box.bottom() - bar.bottom() - 8),
        Qt::AlignLeft | Qt::AlignVCenter,
        m_reading ? tr("Reading the drawing…") : tr("%1 KB received").arg(m_progressReceived / 1024));
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0.0) {
            zoomBy(std::pow(kZoomStep, steps), event->position().toPoint());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event) {
    const QPoint centre = viewport()->rect().center();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(kZoomStep, centre);
        return;
    case Qt::Key_Minus:
        zoomBy(1.0 / kZoomStep, centre);
        return;
    case Qt::Key_PageDown:
        emit pageStepRequested(1);
        return;
    case Qt::Key_PageUp:
        emit pageStepRequested(-1);
        return;
    case Qt::Key_Home:
        emit pageJumpRequested(false);
        return;
    case Qt::Key_End:
        emit pageJumpRequested(true);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos());
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragStart = event->position().toPoint();
        m_dragScroll = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        const QPoint moved = event->position().toPoint() - m_dragStart;
        horizontalScrollBar()->setValue(m_dragScroll.x() - moved.x());
        verticalScrollBar()->setValue(m_dragScroll.y() - moved.y());
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint moved = event->position().toPoint() - m_dragStart;
    if (m_dragging && event->button() == Qt::LeftButton && m_page &&
        moved.manhattanLength() < QApplication::startDragDistance()) {
        emit clicked(pageTransform().inverted().map(event->position()));
    }
    m_dragging = false;
    viewport()->unsetCursor();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace DrawingViewer
