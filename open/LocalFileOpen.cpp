/*
 * Runs the file dialog with the program's filter and title, then loads the chosen path under a
 * wait cursor.
 */
#include "LocalFileOpen.h"

#include "res/resource.h"

#include "framework/CFileDialog.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "framework/Resources.h"

void OpenLocalFile(CWnd* parent, const OpenDocumentFunction& openDocument) {
    const QString filter = AfxLoadString(IDS_OPEN_FILE_FILTER);
    const QString title = AfxLoadString(IDS_OPEN_FILE_TITLE);
    CFileDialog dialog(true, QString(), QString(), OFN_EXPLORER, filter, parent);
    dialog.SetTitle(title);
    // Cancelling leaves everything as it was.
    if (dialog.DoModal() != IDOK) {
        return;
    }
    OpenChosenFile(dialog.GetPathName(), openDocument);
}

void OpenChosenFile(const QString& path, const OpenDocumentFunction& openDocument) {
    CWaitCursor wait;
    // Only a drawing that loaded joins the recent-file list.
    if (openDocument(path)) {
        AfxGetApp()->AddToRecentFileList(path);
    }
}
