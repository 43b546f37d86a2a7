/*
 * A row with a labelled search field, buttons for the previous and next match, a match count and a
 * close button; it searches nothing itself. Each edit of the field goes out as textChanged. The
 * buttons and Return in the field go out as stepRequested(-1 or +1). Closing hides the row and
 * emits closed. The count shown comes back from whoever searched, through showResult.
 */
#include "control/widgets/FindBar.h"

#include "control/widgets/ViewerIcon.h"

#include <QBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace DrawingViewer {

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(tr("Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setClearButtonEnabled(true);
    m_field->setPlaceholderText(tr("Text in the drawing"));
    m_field->setAccessibleName(tr("Find"));
    // The filter below sees the field's key presses before the line edit does, so Return can
    // become a step instead of only reaching the field.
    m_field->installEventFilter(this);
    label->setBuddy(m_field);
    // The key sequence is only written into the tooltip, in the platform's notation (for example
    // "Next Match (F3)"); no shortcut is bound here. Each button goes at the end of the row, so
    // the order of calls sets their order left to right.
    const auto addButton = [this, row](const char* icon, const QString& text, const QKeySequence& keys) {
        auto* button = new QToolButton(this);
        button->setIcon(viewerIcon(QString::fromLatin1(icon)));
        button->setAutoRaise(true);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
        button->setAccessibleName(text);
        row->addWidget(button);
        return button;
    };
    // The row ends up as label, field (taking all spare width), previous, next, count, close.
    row->addWidget(label);
    row->addWidget(m_field, 1);
    connect(addButton("go-up", tr("Previous Match"), QKeySequence(Qt::SHIFT | Qt::Key_F3)),
            &QToolButton::clicked, this, [this] { emit stepRequested(-1); });
    connect(addButton("go-down", tr("Next Match"), QKeySequence(Qt::Key_F3)), &QToolButton::clicked, this,
            [this] { emit stepRequested(1); });
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));
    // Wide enough for "000 of 000" plus 8 pixels, so the row does not shift as counts grow to
    // three digits.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(QStringLiteral("000 of 000")) + 8);
    row->addWidget(m_status);
    connect(addButton("window-close", tr("Close Find Bar"), QKeySequence(Qt::Key_Escape)),
            &QToolButton::clicked, this, &FindBar::close);
    connect(m_field, &QLineEdit::textChanged, this, &FindBar::textChanged);
}

QString FindBar::text() const {
    return m_field->text();
}

void FindBar::open() {
    show();
    // Selecting all makes the next keystroke replace the previous search text.
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void FindBar::showResult(int current, int count) {
    if (m_field->text().isEmpty()) {
        m_status->clear();
    } else if (count == 0) {
        m_status->setText(tr("Not found"));
    } else {
        // `current` is 0-based: current 2 with count 17 shows "3 of 17".
        m_status->setText(tr("%1 of %2").arg(current + 1).arg(count));
    }
}

void FindBar::close() {
    hide();
    emit closed();
}

// Return and Shift+Return in the field step through the matches. Escape, here as anywhere in the
// viewer, is the viewer's shortcut for closing the bar.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit stepRequested(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            // Consumed, so the line edit never handles this Return itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace DrawingViewer
