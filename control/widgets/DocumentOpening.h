#pragma once
// Opening a location in the viewer, one way through: the loader fetches and reads it on the import's
// own thread while the load overlay shows how far it is and offers Cancel, and the drawing read
// comes out as an OpenDrawing, or the reason it could not be read goes to an alert.

#include <QCoreApplication>
#include <QString>
#include <memory>

class QWidget;

namespace DrawingViewer {

class LoadOverlay;
class OpenDrawing;

class DocumentOpening {
    Q_DECLARE_TR_FUNCTIONS(DrawingViewer::DocumentOpening)

public:
    // Shows its progress in `overlay`, its alerts over `alertParent`.
    DocumentOpening(LoadOverlay& overlay, QWidget* alertParent);

    // The drawing at `location`, or none when it could not be read (said in an alert when `alerts`)
    // or when an opening already waits: the host's call cannot nest another.
    std::unique_ptr<OpenDrawing> open(const QString& location, bool alerts);

private:
    LoadOverlay& m_overlay;
    QWidget* m_alertParent;
    bool m_busy = false;
};

} // namespace DrawingViewer
