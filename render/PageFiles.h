#pragma once
// The page-N files one run writes into a folder. Each file is written whole or not at all, and when
// the run fails the pages it wrote go again, so a folder never holds a partial set that looks done.

#include <QDir>
#include <QString>
#include <QStringList>

namespace DrawingViewer {

class PageFiles {
public:
    PageFiles(const QString& folder, const QString& suffix);

    // Makes the folder if it is missing.
    bool prepare(QString& error);
    // Where page `number` (from 1) goes.
    QString pathOf(int number) const;
    void written(const QString& path);
    // Removes every page this run wrote.
    void discard();

private:
    QDir m_folder;
    QString m_suffix;
    QStringList m_written;
};

} // namespace DrawingViewer
