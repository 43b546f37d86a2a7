#pragma once
// Opening an address with the desktop's handler for it (the web browser for web addresses).

#include <QString>
#include <functional>

// Asks the desktop to open `address`; the result says whether it agreed.
bool AfxShellOpen(const QString& address);
// Replaces the desktop's opener (tests); an empty function restores it.
void AfxSetShellOpenHandler(std::function<bool(const QString&)> handler);
