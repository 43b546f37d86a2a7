#pragma once
// Files and addresses dropped onto the main window: a drop whose first item is a local file or a
// web address is taken and handed on; anything else (text, images, other addresses) is refused, and
// the pointer says so while it is dragged.

#include <QObject>
#include <QUrl>
#include <functional>

class QMimeData;
class QWidget;

class FrameDropTarget : public QObject {
public:
    using DropHandler = std::function<void(const QUrl&)>;

    explicit FrameDropTarget(DropHandler onDrop);

    // Makes `window` take drops, for it and every part of it that takes none of its own.
    void Attach(QWidget* window);
    // The item a drop of `data` opens, or an empty address when it opens nothing.
    static QUrl LocationOf(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropHandler m_onDrop;
};
