/*
 * A focusable rich-text label that extracts its link's target at construction, re-emits mouse
 * activation as clicked and Return or Enter as returnPressed, and draws a focus frame while it has
 * focus.
 */
#include "SysLinkLabel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>

SysLinkLabel::SysLinkLabel(const QString& markup, QWidget* parent) : QLabel(parent) {
    static const QRegularExpression href(QStringLiteral("<a\\s+href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    // Only the first double-quoted href is taken; markup without one leaves the target empty, so
    // returnPressed then sends an empty string.
    m_target = href.match(markup).captured(1);
    setTextFormat(Qt::RichText);
    setText(markup);
    // Qt does not open the link itself; the owner acts on the signals.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) { emit clicked(link); });
}

void SysLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit returnPressed(m_target);
        return;
    }
    QLabel::keyPressEvent(event);
}

void SysLinkLabel::paintEvent(QPaintEvent* event) {
    // The focus frame is drawn after the label so it lies on top, around the contents rect.
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
