/*
 * Builds message box requests and sends each one through a replaceable handler held in a
 * function-local static; when no handler is set, a QMessageBox shows the request. AfxMessageBox
 * takes the caption from the application name and the owner from the main window, then hands the
 * request to AfxShowMessageBox. Tests swap the handler with AfxSetMessageBoxHandler and get the
 * previous one back so they can restore it.
 */
#include "MessageBox.h"

#include "CWinApp.h"
#include "CWnd.h"

#include "Resources.h"
#include <QWidget>

#include <QMessageBox>

namespace {
MessageBoxHandler& currentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

int showRealBox(const MessageBoxRequest& request) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon sits in bits 0xF0 of the type and the buttons in 0x0F; an icon value outside the
    // four known ones shows no icon.
    switch (request.type & 0xF0) {
    case MB_ICONSTOP:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    // A question with OK and Cancel answers Cancel unless the user chose OK, closing it included.
    const bool okCancel = (request.type & 0x0F) == MB_OKCANCEL;
    QMessageBox box(icon, request.caption, request.text,
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, request.owner);
    if (okCancel) {
        box.setDefaultButton(QMessageBox::Cancel);
    }
    const int answer = box.exec();
    // Only the OK and OK/Cancel layouts exist here; any other button value in the low bits is
    // shown with OK alone, and such a box answers IDOK however it was closed.
    return !okCancel || answer == QMessageBox::Ok ? IDOK : IDCANCEL;
}
} // namespace

int AfxMessageBox(const QString& text, UINT type) {
    MessageBoxRequest request;
    CWinApp* app = AfxGetApp();
    // Without an application the caption stays empty; without a main window the box has no owner.
    request.caption = app ? app->m_pszAppName : QString();
    request.text = text;
    request.type = type;
    CWnd* main = AfxGetMainWnd();
    request.owner = main ? main->GetSafeHwnd() : nullptr;
    return AfxShowMessageBox(request);
}

int AfxShowMessageBox(const MessageBoxRequest& request) {
    const MessageBoxHandler& handler = currentHandler();
    return handler ? handler(request) : showRealBox(request);
}

int AfxMessageBox(UINT stringId, UINT type) {
    return AfxMessageBox(AfxLoadString(stringId), type);
}

MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler) {
    // The previous handler is returned so a caller can put it back; an empty new handler makes
    // AfxShowMessageBox fall back to the real box.
    MessageBoxHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}
