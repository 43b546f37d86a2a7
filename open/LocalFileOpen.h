#pragma once
// File > Open: a drawing chosen in the file dialog is loaded, and joins the recent-file list when it
// loaded.

#include <QString>
#include <functional>

class CWnd;

using OpenDocumentFunction = std::function<bool(const QString&)>;

void OpenLocalFile(CWnd* parent, const OpenDocumentFunction& openDocument);

// What File > Open does once a file is chosen; the desktop's requests to open a file take this path too.
void OpenChosenFile(const QString& path, const OpenDocumentFunction& openDocument);
