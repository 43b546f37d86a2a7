#include "control/dispatch/ViewerTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace DrawingViewer {

void useViewerLanguage(const QLocale& locale) {
    static QTranslator translator;
    static QString loadedFor;
    if (loadedFor == locale.name()) {
        return;
    }
    // Texts are translated when a widget is built, so a language chosen later needs a fresh load.
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(locale, QStringLiteral("drawlet_control"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&translator);
    }
    loadedFor = locale.name();
}

} // namespace DrawingViewer
