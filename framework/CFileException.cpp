/*
 * Builds a file error's message in the interface's language. badPath gets its own wording and
 * every other cause the generic one. A missing file name is replaced by the language's phrase for
 * an unnamed file.
 */
#include "CFileException.h"

#include "Resources.h"

namespace {
// The framework's own wording; German where the interface is German, English otherwise.
struct FileErrorTexts {
    const char* badPath;
    const char* unnamedFile;
    const char* generic;
};
FileErrorTexts textsFor(ResourceLanguage language) {
    if (language == ResourceLanguage::German) {
        return {"%1 enthält einen ungültigen Pfad.", "Eine unbenannte Datei",
                "Beim Zugriff auf %1 ist ein Fehler aufgetreten."};
    }
    return {"%1 contains an incorrect path.", "an unnamed file", "An error occurred while accessing %1."};
}
} // namespace

QString CFileException::GetErrorMessage() const {
    const FileErrorTexts texts = textsFor(AfxGetResourceLanguage());
    const QString name = m_strFileName.isEmpty() ? QString::fromUtf8(texts.unnamedFile) : m_strFileName;
    // In English, badPath with an empty name gives "an unnamed file contains an incorrect path."
    const char* format = m_cause == badPath ? texts.badPath : texts.generic;
    return QString::fromUtf8(format).arg(name);
}
