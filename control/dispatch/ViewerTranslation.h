#pragma once
// The control's own texts in the host's language: the compiled translations are embedded under
// ":/i18n", one file per language, so a language is added by adding its file.

#include <QLocale>

namespace DrawingViewer {

// Installs the control's translation for `locale`, and Qt's own (qtbase) for the dialogs and menus Qt
// builds, in place of those installed before; where no file exists for it the texts stay English.
void useViewerLanguage(const QLocale& locale);

} // namespace DrawingViewer
