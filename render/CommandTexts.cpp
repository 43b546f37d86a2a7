#include "render/CommandTexts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace DrawingViewer {

void CommandTexts::useSystemLanguage() {
    static QTranslator translator;
    if (translator.load(QLocale::system(), QStringLiteral("drawlet_render"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&translator);
    }
    // Qt's own texts, the usage and the argument errors of QCommandLineParser among them, in the
    // same language (Debian's qt6-translations-l10n).
    static QTranslator qtTranslator;
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }
}

} // namespace DrawingViewer
