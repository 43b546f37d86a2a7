#include "FrameDropTarget.h"

#include "open/DesktopLocation.h"

#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QWidget>

FrameDropTarget::FrameDropTarget(DropHandler onDrop) : m_onDrop(std::move(onDrop)) {}

void FrameDropTarget::Attach(QWidget* window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QUrl FrameDropTarget::LocationOf(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return {};
    }
    const QList<QUrl> urls = data->urls();
    // Only the first of several opens: the viewer shows one drawing at a time.
    if (urls.isEmpty() || !IsOpenableDrop(urls.constFirst())) {
        return {};
    }
    return urls.constFirst();
}

bool FrameDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (LocationOf(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->acceptProposedAction();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QUrl location = LocationOf(drop->mimeData());
        if (location.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Opened once the drop is done: the file manager that sent it does not wait for the load.
        QMetaObject::invokeMethod(
            this,
            [this, location] {
                if (m_onDrop) {
                    m_onDrop(location);
                }
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
