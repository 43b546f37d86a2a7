#pragma once
// Every message box of the program goes through AfxMessageBox, so tests can capture what the user
// would see instead of a window appearing.

#include "AfxTypes.h"

#include <QString>
#include <functional>

class QWidget;

struct MessageBoxRequest {
    QString caption;
    QString text;
    UINT type = MB_OK;
    QWidget* owner = nullptr;
};
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a box as requested, through the replaceable handler: the one way any box reaches the user.
int AfxShowMessageBox(const MessageBoxRequest& request);

// Shows `text` captioned with the application's name, owned by the main window when one exists.
int AfxMessageBox(const QString& text, UINT type = MB_OK);
int AfxMessageBox(UINT stringId, UINT type = MB_OK);

// Replaces the function that shows message boxes; returns the previous one. An empty handler
// restores the real box.
MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler);
