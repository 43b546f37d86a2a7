#pragma once
// The tools a test reads its results back with (poppler-utils, openssl) are installed by the test
// command, so a missing one fails the test with the package that brings it rather than skipping.

#include <QStandardPaths>
#include <QString>
#include <QTest>

// Declares `variable` as the path of program `name` (a string literal), or fails the running test.
#define REQUIRE_TOOL(variable, name, package)                                                                \
    [[maybe_unused]] const QString variable = QStandardPaths::findExecutable(QStringLiteral(name));          \
    if (variable.isEmpty()) {                                                                                \
        QFAIL(name " is not installed: install the Debian package " package " (scripts/test.sh does)");      \
    }

// Fails the running test when Qt has no TLS backend, which libssl3 brings (the caller includes
// <QSslSocket>, so that this header needs no Qt Network).
#define REQUIRE_TLS()                                                                                        \
    if (!QSslSocket::supportsSsl()) {                                                                        \
        QFAIL("Qt has no TLS here: install the Debian package libssl3 (scripts/test.sh does)");              \
    }
