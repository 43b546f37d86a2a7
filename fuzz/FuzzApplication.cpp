#include "FuzzApplication.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace FuzzApplication {

void start(const char* programName) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Arguments of its own, since Qt would take its options out of libFuzzer's.
    static int argc = 1;
    static char name[256] = {};
    qstrncpy(name, programName, sizeof name);
    static char* argv[] = {name, nullptr};
    // Left to the end of the process on purpose (see the header).
    new QGuiApplication(argc, argv);
    QImage warmUp(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter(&warmUp).drawText(QPointF(4, 32), QStringLiteral("Drawlet"));
}

} // namespace FuzzApplication
