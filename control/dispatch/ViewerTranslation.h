#pragma once
// The control's own texts in the host's language: the compiled translations are embedded under
// ":/i18n", one file per language, so a language is added by adding its file.

#include <QLocale>

namespace DrawingViewer {

// Installs the control's translation for `locale` in place of the one installed before; where no file
// exists for it the control speaks its English source texts.
void useViewerLanguage(const QLocale& locale);

} // namespace DrawingViewer
