/*
 * Maps a Windows-style file dialog onto QFileDialog. The flags choose the file mode, and the
 * pipe-separated filter becomes Qt name filters. After an accepted run, the first chosen path is
 * kept for GetPathName.
 */
#include "CFileDialog.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <QFileDialog>

CFileDialog::CFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& fileName,
                         DWORD flags, const QString& filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension), m_fileName(fileName), m_flags(flags),
      m_filter(filter), m_parent(parent) {}

QStringList CFileDialog::QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs; a trailing odd part, or an empty name such as the one after the
    // final "|", ends the list. "Text|*.txt;*.log|All|*.*||" splits into six parts and gives "Text
    // (*.txt *.log)" and "All (*)", stopping at the empty fifth part.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

int CFileDialog::DoModal() {
    CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
    QFileDialog dialog(owner ? owner->GetSafeHwnd() : nullptr, m_title);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Without "must exist" flags any name may be chosen, one file at a time.
    const bool mustExist = (m_flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) != 0;
    // Multi-select takes precedence: only existing files can then be picked, and only the first
    // chosen one is kept.
    dialog.setFileMode((m_flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                       : mustExist                      ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    if (!m_defaultExtension.isEmpty()) {
        dialog.setDefaultSuffix(m_defaultExtension);
    }
    const QStringList filters = QtNameFilters(m_filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The first filter starts out selected.
        dialog.selectNameFilter(filters.first());
    }
    if (!m_fileName.isEmpty()) {
        dialog.selectFile(m_fileName);
    }
    // An accepted dialog with no selection counts as cancelled; m_pathName then keeps whatever it
    // held before.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    m_pathName = dialog.selectedFiles().constFirst();
    return IDOK;
}
