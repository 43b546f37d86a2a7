/*
 * Runs one blocking load of a location with the overlay showing progress and a working Cancel.
 * open refuses to nest through m_busy. It connects the overlay's Cancel to a FetchCancel handed to
 * the loader and keeps a LoadInputGuard for the load's length. Afterwards it undoes the connection
 * and resets the overlay, then either alerts or wraps the document.
 */
#include "control/widgets/DocumentOpening.h"

#include "control/fetch/DocumentLoader.h"
#include "control/fetch/FetchCancel.h"
#include "control/widgets/LoadInputGuard.h"
#include "control/widgets/LoadOverlay.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/ViewerAlert.h"

#include <QPushButton>

namespace DrawingViewer {

DocumentOpening::DocumentOpening(LoadOverlay& overlay, QWidget* alertParent)
    : m_overlay(overlay), m_alertParent(alertParent) {}

std::unique_ptr<OpenDrawing> DocumentOpening::open(const QString& location, bool alerts) {
    // A second call made while a load is still running returns at once.
    if (m_busy) {
        return nullptr;
    }
    m_busy = true;
    const QString shown = DocumentLoader::nameOf(location);
    FetchCancel cancel;
    const QMetaObject::Connection cancelButton =
        QObject::connect(&m_overlay, &LoadOverlay::cancelRequested, &cancel, &FetchCancel::cancel);
    DocumentLoader::Outcome outcome;
    {
        // The guard's scope ends with the load, before the connection is undone and the overlay
        // reset.
        const LoadInputGuard guard(cancel, m_overlay.cancelButton());
        outcome = DocumentLoader::load(
            location,
            [this, shown](qint64 received, qint64 total) { m_overlay.setProgress(shown, received, total); },
            &cancel, [this, shown] { m_overlay.setReading(shown); });
    }
    QObject::disconnect(cancelButton);
    // The overlay is reset, and m_busy cleared, before any alert, so the alert does not stand over
    // a stale progress display.
    m_overlay.setProgress({}, 0, -1);
    m_busy = false;
    if (!outcome.document) {
        if (alerts) {
            ViewerAlert::show(m_alertParent,
                              tr("Cannot open \"%1\".\n%2").arg(outcome.displayName, outcome.reason));
        }
        return nullptr;
    }
    // The OpenDrawing is named by nameOf(location), not by the outcome's display name.
    return std::make_unique<OpenDrawing>(std::move(*outcome.document), shown);
}

} // namespace DrawingViewer
