/*
 * Draws a load's progress box, or a hint for an empty viewer, onto a viewport, and owns the Cancel
 * button in the box's lower right corner. setProgress stores the address and byte counts, moves
 * the button and asks the viewport to repaint. The paint methods only draw that stored state, for
 * the viewport's own painting to call.
 */
#include "control/widgets/LoadOverlay.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace DrawingViewer {

LoadOverlay::LoadOverlay(QWidget* viewport) : QObject(viewport), m_viewport(viewport) {
    m_cancelButton = new QPushButton(tr("Cancel"), viewport);
    // The button never takes keyboard focus.
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &LoadOverlay::cancelRequested);
}

void LoadOverlay::setReading(const QString& name) {
    // setProgress clears the reading flag, so the flag is set after it: a name then shows with an
    // empty bar and "Reading the drawing…".
    setProgress(name, 0, -1);
    m_reading = !name.isEmpty();
}

void LoadOverlay::setProgress(const QString& address, qint64 received, qint64 total) {
    m_reading = false;
    m_address = address;
    m_received = received;
    m_total = total;
    const QRect box = progressBox();
    const QSize button = m_cancelButton->sizeHint();
    // Button 10 pixels in from the box's right and 4 up from its bottom, placed again on each
    // progress call.
    m_cancelButton->move(box.right() - 10 - button.width(), box.bottom() - 4 - button.height());
    m_cancelButton->resize(button);
    // No address means no load shown, so no Cancel.
    m_cancelButton->setVisible(!address.isEmpty());
    m_viewport->update();
}

QRect LoadOverlay::progressBox() const {
    const QRect area = m_viewport->rect();
    // 360 by 88 pixels, 180 left of the viewport's centre and 36 above it, so it sits a little
    // below true centre.
    return {area.center().x() - 180, area.center().y() - 36, 360, 88};
}

void LoadOverlay::paintProgress(QPainter& painter) const {
    const QRect box = progressBox();
    painter.fillRect(box, QColor(255, 255, 255, 235));
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect text(box.left() + 10, box.top() + 6, box.width() - 20, 26);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_address, Qt::ElideMiddle, text.width()));
    const QRect bar(box.left() + 10, box.top() + 36, box.width() - 20, 14);
    painter.drawRect(bar);
    // An unknown total (-1) or zero leaves the bar empty and avoids dividing by zero.
    if (m_total > 0) {
        // Clamped, so receiving more than the announced total still fills the bar only once.
        const double share = std::clamp(static_cast<double>(m_received) / m_total, 0.0, 1.0);
        painter.fillRect(QRectF(bar.left() + 1, bar.top() + 1, (bar.width() - 1) * share, bar.height() - 1),
                         QColor(60, 120, 200));
    }
    painter.drawText(
        QRect(box.left() + 10, bar.bottom() + 4, box.width() - 20, box.bottom() - bar.bottom() - 8),
        Qt::AlignLeft | Qt::AlignVCenter,
        m_reading ? tr("Reading the drawing…") : tr("%1 KB received").arg(m_received / 1024));
}

void LoadOverlay::paintHint(QPainter& painter) const {
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(m_viewport->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("No drawing is open.\nOpen one from the File menu: from disk, from a web address or "
                        "from a template."));
}

} // namespace DrawingViewer
