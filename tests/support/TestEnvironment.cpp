/*
 * Gives each test process its own settings, data and cache folders under one temporary directory,
 * and reads and writes the program's settings file there. PrepareTestEnvironment sets the XDG
 * variables, so it must run before QApplication and before any setting is read; every file helper
 * derives its path from the same folder(). Each write stamps a new modification time, and each
 * read goes through a fresh copy, so the settings layer's caching never hides a change.
 */
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

namespace test {

namespace {
// A function-local static: made on first call and removed with its contents when the process ends.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
} // namespace

void PrepareTestEnvironment() {
    QTemporaryDir& dir = folder();
    if (!dir.isValid()) {
        qFatal("cannot make a temporary folder for the test's settings");
    }
    const QByteArray root = QFile::encodeName(dir.path());
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    // Desktop settings come from memory, not from the user's session.
    qputenv("GSETTINGS_BACKEND", "memory");
    // A platform chosen in the caller's environment is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Only config and data are made here; the cache path is exported but not created.
    QDir().mkpath(dir.path() + QStringLiteral("/config"));
    QDir().mkpath(dir.path() + QStringLiteral("/data"));
}

QString ConfigHome() {
    return folder().path() + QStringLiteral("/config");
}

QString ProfileFile(const QString& appName) {
    return ConfigHome() + QStringLiteral("/Orvanta/") + appName + QStringLiteral(".conf");
}

void WriteProfileFile(const QByteArray& contents, const QString& appName) {
    const QString path = ProfileFile(appName);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        qFatal("cannot write the test's settings file");
    }
    file.close();
    // The settings layer keeps files it has read and reads one again only when its size or time
    // changed; a time of its own for every write makes sure it does.
    static int writes = 0;
    // Times start just after 1'000'000'000 seconds and rise by one for each write in this process,
    // e.g. the third write gets 1'000'000'003, so two writes of the same size never share a time.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++writes);
    QFile touched(path);
    // The file is opened again because setFileTime works only on an open file.
    if (!touched.open(QIODevice::ReadWrite) ||
        !touched.setFileTime(stamp, QFileDevice::FileModificationTime)) {
        qFatal("cannot set the time of the test's settings file");
    }
}

void RemoveProfileFile(const QString& appName) {
    QFile::remove(ProfileFile(appName));
}

QMap<QString, QVariant> ReadProfileFile(const QString& appName) {
    // A copy under a name of its own, so nothing cached for the real file is seen.
    QMap<QString, QVariant> values;
    const QString path = ProfileFile(appName);
    if (!QFile::exists(path)) {
        return values;
    }
    const QString copy = folder().path() + QStringLiteral("/read-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".conf");
    if (!QFile::copy(path, copy)) {
        // A failed copy records a test failure and returns an empty map; the caller goes on.
        QTest::qFail(qPrintable(QStringLiteral("cannot copy the settings file %1 to read it").arg(path)),
                     __FILE__, __LINE__);
        return values;
    }
    {
        // The inner scope ends this QSettings before the copy is removed.
        QSettings settings(copy, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            values.insert(key, settings.value(key));
        }
    }
    QFile::remove(copy);
    return values;
}

QMap<QString, QVariant> ReadProfileSections(const QString& prefix, const QString& appName) {
    QMap<QString, QVariant> values;
    const QMap<QString, QVariant> all = ReadProfileFile(appName);
    for (auto it = all.begin(); it != all.end(); ++it) {
        // The match is on the whole key, so prefix View takes View/Zoom and also ViewOld/Zoom.
        if (it.key().startsWith(prefix)) {
            values.insert(it.key(), it.value());
        }
    }
    return values;
}

} // namespace test
