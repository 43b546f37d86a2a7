/*
 * Names and tracks the page files of one run. prepare makes the folder, pathOf gives page-N.suffix
 * inside it, written records each finished file, and discard deletes only the files recorded,
 * leaving other files in the folder alone.
 */
#include "render/PageFiles.h"

#include "render/CommandTexts.h"

#include <QFile>

namespace DrawingViewer {

PageFiles::PageFiles(const QString& folder, const QString& suffix) : m_folder(folder), m_suffix(suffix) {}

bool PageFiles::prepare(QString& error) {
    if (!m_folder.mkpath(QStringLiteral("."))) {
        error = CommandTexts::tr("%1: the folder cannot be made").arg(m_folder.path());
        return false;
    }
    return true;
}

QString PageFiles::pathOf(int number) const {
    // Page 3 with suffix png gives folder/page-3.png.
    return m_folder.filePath(QStringLiteral("page-%1.%2").arg(number).arg(m_suffix));
}

void PageFiles::written(const QString& path) {
    m_written.append(path);
}

void PageFiles::discard() {
    for (const QString& path : std::as_const(m_written)) {
        QFile::remove(path);
    }
    m_written.clear();
}

} // namespace DrawingViewer
