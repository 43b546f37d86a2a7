#include "render/CommandTexts.h"

#include <QLocale>
#include <QTranslator>

namespace DrawingViewer {

void CommandTexts::useSystemLanguage() {
    static QTranslator translator;
    if (translator.load(QLocale::system(), QStringLiteral("drawlet_render"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&translator);
    }
}

} // namespace DrawingViewer
