#pragma once
// The texts drawlet-render and drawlet-thumbnailer print, in the user's language: English in the
// code, other languages compiled from render/translations into the programs' resources.

#include <QCoreApplication>

namespace DrawingViewer {

class CommandTexts {
    Q_DECLARE_TR_FUNCTIONS(DrawingViewer::CommandTexts)

public:
    // Loads the translation for the language the environment asks for (LANGUAGE, LC_ALL, LANG), ours
    // and Qt's.
    static void useSystemLanguage();
};

} // namespace DrawingViewer
