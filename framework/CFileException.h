#pragma once
// A file error the framework reports, such as a path it cannot use.

#include "OleException.h"

class CFileException : public CException {
public:
    enum Cause { none, generic, fileNotFound, badPath };
    explicit CFileException(Cause cause, QString fileName = {})
        : m_cause(cause), m_strFileName(std::move(fileName)) {}
    Cause m_cause;
    QString m_strFileName;
    // "%1 contains an incorrect path." with the file's name, or "an unnamed file" without one.
    QString GetErrorMessage() const override;
};
