/*
 * Keeps a fixed-size vector of paths, most recent first, in which empty strings mark unused slots
 * at the end. Add and Remove reorder it without changing its size. ReadList and WriteList copy it
 * to and from the application's profile, one entry per slot. UpdateMenu rebuilds the menu items
 * from GetDisplayName, which picks either the bare file name or the shortened form from
 * AbbreviatePath.
 */
#include "CRecentFileList.h"

#include "CCmdUI.h"
#include "CFileException.h"
#include "CWinApp.h"
#include "CommandItem.h"
#include "RecentDocuments.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {
// The profile value of entry `index`: the entry format with its one-based position.
QString entryName(const QString& format, int index) {
    // For format "File%d" and index 0 the entry is "File1"; the copy leaves `format` itself
    // unchanged.
    return QString(format).replace(QLatin1String("%d"), QString::number(index + 1));
}

// The menu number with its mnemonic: 3 gives "&3 ", 10 gives "1&0 " so the 0 is the key, and 11 or
// more get no key.
QString menuPrefix(int number) {
    if (number < 10) {
        return QStringLiteral("&%1 ").arg(number);
    }
    if (number == 10) {
        return QStringLiteral("1&0 ");
    }
    return QStringLiteral("%1 ").arg(number);
}
} // namespace

CRecentFileList::CRecentFileList(UINT start, const QString& section, const QString& entryFormat, int size,
                                 int maxDisplayLength)
    : m_files(static_cast<size_t>(size)), m_start(start), m_section(section), m_entryFormat(entryFormat),
      m_maxDisplayLength(maxDisplayLength) {}

bool CRecentFileList::ComparePath(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void CRecentFileList::Add(const QString& pathName) {
    if (pathName.size() >= AFX_MAX_PATH) {
        throw CFileException(CFileException::badPath);
    }
    // The length is checked again once the path is absolute, since a relative name can grow past
    // the limit.
    const QString path = QDir::cleanPath(QFileInfo(pathName).absoluteFilePath());
    if (path.size() >= AFX_MAX_PATH) {
        throw CFileException(CFileException::badPath);
    }
    const int last = GetSize() - 1;
    int found = 0;
    // The search stops at the matching entry, or at the last slot when there is no match, so that
    // slot is the one the shift below overwrites.
    while (found < last && !ComparePath(m_files[static_cast<size_t>(found)], path)) {
        ++found;
    }
    for (int i = found; i > 0; --i) {
        m_files[static_cast<size_t>(i)] = m_files[static_cast<size_t>(i - 1)];
    }
    if (!m_files.empty()) {
        m_files[0] = path;
    }
    AfxAnnounceRecentDocument(path);
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize()) {
        throw CInvalidArgException();
    }
    m_files.erase(m_files.begin() + index);
    // An empty slot is added at the end so the size stays fixed.
    m_files.emplace_back();
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    for (int i = 0; i < GetSize(); ++i) {
        m_files[static_cast<size_t>(i)] = app->GetProfileString(m_section, entryName(m_entryFormat, i));
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    app->WriteProfileString(m_section, QString(), QString());
    for (int i = 0; i < GetSize(); ++i) {
        const QString& file = m_files[static_cast<size_t>(i)];
        // Empty slots are not written, so the section holds only the entries in use.
        if (!file.isEmpty()) {
            app->WriteProfileString(m_section, entryName(m_entryFormat, i), file);
        }
    }
}

QString CRecentFileList::AbbreviatePath(const QString& path, int maxLength, bool atLeastName) {
    if (path.size() <= maxLength) {
        return path;
    }
    const QString title = QFileInfo(path).fileName();
    // The root and the first folder stay: "/home" of "/home/ann/drawings/plan.vsdx".
    const int firstFolderEnd = path.indexOf(QLatin1Char('/'), 1);
    const QString ellipsis = QStringLiteral("/...");
    // A relative path, a path with no second "/", or one whose head, "/" and file name alone
    // exceed the limit cannot be shortened. Only the file name is offered then, or nothing when
    // `atLeastName` is false.
    if (!path.startsWith(QLatin1Char('/')) || firstFolderEnd < 0 ||
        firstFolderEnd + ellipsis.size() + 1 + title.size() > maxLength) {
        return atLeastName ? title : QString();
    }
    const QString head = path.left(firstFolderEnd) + ellipsis;
    // As many of the last components as fit, each starting with its "/".
    int tailStart = path.lastIndexOf(QLatin1Char('/'));
    // Walks left one component at a time. For "/home/ann/drawings/plan.vsdx" and limit 20, the
    // head "/home/..." (9 characters) plus "/plan.vsdx" gives 19, and adding "/drawings" would
    // need 28, so the result is "/home/.../plan.vsdx".
    for (;;) {
        const int previous = path.lastIndexOf(QLatin1Char('/'), tailStart - 1);
        if (previous <= firstFolderEnd || head.size() + (path.size() - previous) > maxLength) {
            break;
        }
        tailStart = previous;
    }
    return head + path.mid(tailStart);
}

bool CRecentFileList::GetDisplayName(QString& name, int index, const QString& currentDirectory,
                                     bool atLeastName) const {
    if (index < 0 || index >= GetSize() || m_files[static_cast<size_t>(index)].isEmpty()) {
        return false;
    }
    const QString& path = m_files[static_cast<size_t>(index)];
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(currentDirectory)) {
        name = info.fileName();
    } else {
        name = AbbreviatePath(path, m_maxDisplayLength, atLeastName);
    }
    return true;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
    QMenu* menu = cmdUI->m_pMenu;
    QAction* placeholder = cmdUI->m_pAction;
    // Without a menu item, as for a toolbar button, the command is only enabled when the first
    // entry is set.
    if (!menu || !placeholder) {
        cmdUI->Enable(!m_files.empty() && !m_files[0].isEmpty());
        return;
    }
    // Items made from the placeholder carry the entry's index, so each update can take them out.
    for (QAction* action : menu->actions()) {
        if (action->property(kRecentFileIndexProperty).isValid()) {
            menu->removeAction(action);
            delete action;
        }
    }
    if (m_files.empty() || m_files[0].isEmpty()) {
        placeholder->setVisible(true);
        cmdUI->Enable(false);
        return;
    }
    placeholder->setVisible(false);
    const QString currentDirectory = QDir::currentPath();
    for (int i = 0; i < GetSize(); ++i) {
        QString name;
        if (!GetDisplayName(name, i, currentDirectory)) {
            // Entries fill from the front, so the first empty one ends the list.
            break;
        }
        auto* item =
            new QAction(menuPrefix(i + 1) + name.replace(QLatin1String("&"), QLatin1String("&&")), menu);
        item->setProperty(kRecentFileIndexProperty, i);
        // Entry i runs command m_nID + i, so the entries' commands are consecutive, starting from
        // the placeholder's.
        item->setProperty(kCommandProperty, cmdUI->m_nID + static_cast<UINT>(i));
        menu->insertAction(placeholder, item);
    }
}
