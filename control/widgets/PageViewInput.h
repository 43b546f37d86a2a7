#pragma once
// The one place where the page view's input becomes what the user asks for: its keys the commands
// the command table gives them, Ctrl with the wheel a zoom about the cursor, a drag with the left
// button a scroll, a click without a drag a click on the page (with Ctrl, one that follows a link), a move
// without a drag a hover, and the menu key or right button the context menu.

#include "control/widgets/ViewerCommand.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace DrawingViewer {

class PageViewInput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Each returns whether it used the event; what it did not use goes on to the scroll area.
    bool key(const QKeyEvent& event);
    bool wheel(const QWheelEvent& event);
    // `scroll` is the scroll bars' values when the button goes down.
    bool press(const QMouseEvent& event, QPoint scroll);
    void move(const QMouseEvent& event);
    void release(const QMouseEvent& event);
    void contextMenu(const QContextMenuEvent& event);

signals:
    void commandRequested(ViewerCommand command);
    void zoomRequested(double factor, QPoint anchor);
    void scrollRequested(QPoint values);
    // At this viewport point.
    void clicked(QPointF position);
    // A click with Ctrl held, which follows a link.
    void controlClicked(QPointF position);
    // The mouse moved over this viewport point with no button dragging the page.
    void hovered(QPointF position);
    void contextMenuRequested(QPoint globalPos);

private:
    QPoint m_dragStart;
    QPoint m_dragScroll;
    bool m_dragging = false;
};

} // namespace DrawingViewer
