#pragma once
// The desktop's list of recently used documents (~/.local/share/recently-used.xbel), shared by every
// program of the user's session.

#include <QString>
#include <functional>

// Adds or refreshes `absolutePath` in the desktop's list, under the application's desktop-file id.
// Never writes a list it could not read.
void AfxAnnounceRecentDocument(const QString& absolutePath);

// False when the desktop's privacy setting says recent files are not to be remembered.
bool AfxRecentDocumentsAllowed();
// Replaces the privacy lookup (tests); an empty function restores the desktop's setting.
void AfxSetRecentDocumentsPolicy(std::function<bool()> allowed);
