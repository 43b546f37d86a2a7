#pragma once
// The list of recently opened files: a fixed number of full paths, most recent first, read from and
// written to one profile section, shown in a menu in place of a placeholder item.

#include "AfxTypes.h"

#include <QString>
#include <vector>

class CCmdUI;

// The longest path the list accepts, in characters: the platform's path limit.
constexpr int AFX_MAX_PATH = 4096;
// Display names longer than this are shortened.
constexpr int AFX_ABBREV_FILENAME_LEN = 30;

class CRecentFileList {
public:
    CRecentFileList(UINT start, const QString& section, const QString& entryFormat, int size,
                    int maxDisplayLength = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_files.size()); }
    const QString& operator[](int index) const { return m_files.at(static_cast<size_t>(index)); }

    // Puts `pathName`, made absolute, at the top; an equal path already listed moves up, else the
    // last entry drops off. A path at the platform's limit or longer raises CFileException and
    // changes nothing. Each addition is announced to the desktop's recent documents.
    virtual void Add(const QString& pathName);
    // Removes entry `index`; the entries below it move up.
    virtual void Remove(int index);

    virtual void ReadList();
    virtual void WriteList();

    // The menu text of entry `index` without its number; false for an empty entry. An entry in
    // `currentDirectory` shows its file name only; a long path keeps its root and first folder,
    // "/..." and as many last components as fit.
    bool GetDisplayName(QString& name, int index, const QString& currentDirectory,
                        bool atLeastName = true) const;
    // Replaces the placeholder item with one item per entry, up to the first empty one.
    virtual void UpdateMenu(CCmdUI* cmdUI);

    // Two paths name the same file: on this platform file names are case-sensitive.
    static bool ComparePath(const QString& a, const QString& b);
    static QString AbbreviatePath(const QString& path, int maxLength, bool atLeastName);

private:
    std::vector<QString> m_files;
    UINT m_start;
    QString m_section;
    QString m_entryFormat;
    int m_maxDisplayLength;
};
