#pragma once
// Following a shape's hyperlink as HyperlinkTarget decides: a page of this drawing or another
// drawing is asked of the window by a signal; a web or mail address goes to the desktop's handler
// only after the user agreed to the address shown; anything else is refused with a message naming
// it, and nothing reaches the desktop.

#include "control/model/ShapeContent.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace DrawingViewer {

class HyperlinkFollower : public QObject {
    Q_OBJECT
public:
    // Shows its questions and messages over `dialogParent`.
    explicit HyperlinkFollower(QWidget* dialogParent);

    void follow(const ShapeLink& link, const QString& drawingLocation, const QStringList& pageNames);
    // What a shape's link shows under the cursor: its description, else its address.
    static QString toolTipOf(const ShapeLink& link);

signals:
    void pageWanted(int page, const QString& shapeName);
    void drawingWanted(const QString& location, const QString& subAddress);

private:
    QWidget* m_dialogParent;
};

} // namespace DrawingViewer
