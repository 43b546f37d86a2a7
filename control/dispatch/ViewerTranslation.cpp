#include "control/dispatch/ViewerTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace DrawingViewer {

namespace {

// Installs `translator` with the file `name` for `locale` from `folder`, in place of its earlier load.
void reload(QTranslator& translator, const QLocale& locale, const QString& name, const QString& folder) {
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(&translator);
    }
}

} // namespace

void useViewerLanguage(const QLocale& locale) {
    static QTranslator control;
    static QTranslator qt;
    static QString loadedFor;
    if (loadedFor == locale.name()) {
        return;
    }
    // Texts are translated when a widget is built, so a language chosen later needs a fresh load.
    reload(control, locale, QStringLiteral("drawlet_control"), QStringLiteral(":/i18n"));
    // Qt's own texts in the dialogs and menus it builds: the print dialog, a text field's menu.
    reload(qt, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    loadedFor = locale.name();
}

} // namespace DrawingViewer
