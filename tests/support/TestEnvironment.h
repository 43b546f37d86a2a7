#pragma once
// The surroundings of a test process: a temporary configuration and data folder in place of the
// user's own (so the profile is a real settings file no user owns), Qt's offscreen platform, and
// helpers that read and write the settings file as the next start of the program would see it.
//
//     DRAWLET_TEST_MAIN(TestClass)   // in place of QTEST_MAIN

#include <QApplication>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>
#include <QVariant>

namespace test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at a new temporary folder, kept until the
// process ends. Must run before anything reads a setting; DRAWLET_TEST_MAIN calls it first.
void PrepareTestEnvironment();

// The temporary configuration folder.
QString ConfigHome();
// The settings file of application `appName` of the maker "Orvanta".
QString ProfileFile(const QString& appName = QStringLiteral("Drawlet"));

// Replaces the settings file with `contents`, byte for byte. Nothing may hold the profile open.
void WriteProfileFile(const QByteArray& contents, const QString& appName = QStringLiteral("Drawlet"));
void RemoveProfileFile(const QString& appName = QStringLiteral("Drawlet"));
// Every value in the settings file on disk, keyed "Section/Name", read as a new process would.
QMap<QString, QVariant> ReadProfileFile(const QString& appName = QStringLiteral("Drawlet"));
// The values of the sections whose names start with `prefix`.
QMap<QString, QVariant> ReadProfileSections(const QString& prefix,
                                            const QString& appName = QStringLiteral("Drawlet"));

} // namespace test

#define DRAWLET_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        test::PrepareTestEnvironment();                                                                      \
        QApplication app(argc, argv);                                                                        \
        QApplication::setQuitOnLastWindowClosed(false);                                                      \
        TestObject testObject;                                                                               \
        return QTest::qExec(&testObject, argc, argv);                                                        \
    }
