#pragma once
// A file or address the desktop hands over, by its Open request or by a drop: a local file opens as
// File > Open opens it, any other address as Open URL does (the viewer answers one it cannot fetch
// with the same message a failing File > Open gets).

#include "LocalFileOpen.h"

#include <QUrl>

void OpenDesktopLocation(const QUrl& location, const OpenDocumentFunction& openDocument);

// Whether a drop of `location` is taken: a local file or a web address, nothing else.
bool IsOpenableDrop(const QUrl& location);
