#pragma once
// The file-open dialog: the desktop's own where the platform offers one, Qt's dialog otherwise.

#include "AfxTypes.h"

#include <QString>
#include <QStringList>

class CWnd;

constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog {
public:
    // `filter` is a list of "name|patterns|" pairs ending in "|", patterns separated by ";".
    CFileDialog(bool openFileDialog, const QString& defaultExtension = {}, const QString& fileName = {},
                DWORD flags = OFN_EXPLORER, const QString& filter = {}, CWnd* parent = nullptr);

    void SetTitle(const QString& title) { m_title = title; }
    // IDOK with a chosen file, IDCANCEL otherwise.
    int DoModal();
    QString GetPathName() const { return m_pathName; }

    // The filter in Qt's form: "name (pattern pattern)" entries; "*.*" matches every file.
    static QStringList QtNameFilters(const QString& filter);

private:
    bool m_open;
    QString m_defaultExtension;
    QString m_fileName;
    DWORD m_flags;
    QString m_filter;
    CWnd* m_parent;
    QString m_title;
    QString m_pathName;
};
