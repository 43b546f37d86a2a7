/*
 * Turns a shape's link into an action. HyperlinkTarget classifies it. Pages and drawings go out as
 * signals. Web and mail addresses open only after an OK/Cancel question. Unknown pages and refused
 * addresses get an alert. toolTipOf picks the text shown for a link.
 */
#include "control/widgets/HyperlinkFollower.h"

#include "control/widgets/HyperlinkTarget.h"
#include "control/widgets/ViewerAlert.h"
#include "framework/MessageBox.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace DrawingViewer {

HyperlinkFollower::HyperlinkFollower(QWidget* dialogParent)
    : QObject(dialogParent), m_dialogParent(dialogParent) {}

QString HyperlinkFollower::toolTipOf(const ShapeLink& link) {
    // A description of only spaces counts as none.
    if (!link.description.trimmed().isEmpty()) {
        return link.description.trimmed();
    }
    // Falls back to the address, and to the sub-address only when the address is blank, so a link
    // within this drawing shows its page name.
    return link.address.trimmed().isEmpty() ? link.subAddress.trimmed() : link.address.trimmed();
}

void HyperlinkFollower::follow(const ShapeLink& link, const QString& drawingLocation,
                               const QStringList& pageNames) {
    const HyperlinkTarget target = HyperlinkTarget::of(link, drawingLocation, pageNames);
    switch (target.kind) {
    case HyperlinkTarget::Kind::Page:
        emit pageWanted(target.page, target.shapeName);
        return;
    case HyperlinkTarget::Kind::Drawing:
        emit drawingWanted(target.location, target.subAddress);
        return;
    case HyperlinkTarget::Kind::Web: {
        MessageBoxRequest question;
        question.caption = tr("Follow Link");
        // The question shows the exact location that will be opened, not the link's description,
        // so the user agrees to that address.
        question.text = tr("Open this address with the desktop's program for it?\n\n%1").arg(target.location);
        question.type = MB_OKCANCEL | MB_ICONQUESTION;
        question.owner = m_dialogParent;
        // Only OK opens it; Cancel or closing the box does nothing.
        if (AfxShowMessageBox(question) == static_cast<int>(IDOK)) {
            QDesktopServices::openUrl(QUrl(target.location));
        }
        return;
    }
    case HyperlinkTarget::Kind::NoSuchPage:
        ViewerAlert::show(
            m_dialogParent,
            tr("The link leads to \"%1\", which is not a page of this drawing.").arg(target.shown));
        return;
    // Also what HyperlinkTarget leaves for an invalid or unrecognised address, named as the user
    // reads it.
    case HyperlinkTarget::Kind::Refused:
        ViewerAlert::show(m_dialogParent,
                          tr("The link to \"%1\" is not followed: the viewer opens only pages "
                             "and Visio drawings, and web and mail addresses after asking.")
                              .arg(target.shown));
        return;
    }
}

} // namespace DrawingViewer
