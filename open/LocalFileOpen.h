#pragma once
// File > Open: a drawing chosen in the file dialog is loaded, and joins the recent-file list when it
// loaded.

#include <QString>
#include <functional>

class CWnd;

using OpenDocumentFunction = std::function<bool(const QString&)>;

void OpenLocalFile(CWnd* parent, const OpenDocumentFunction& openDocument);
