// The end-to-end tests' eyes on the X display: a screenshot of the whole screen, and a sample of how
// a text looks in the default font of a Qt program on that display, both written as PPM to stdout.
// And one hand: the window manager's request to close a window.
//
//   drawlet_e2e_probe grab
//   drawlet_e2e_probe text TEXT RRGGBB     (the text in black on the given background colour)
//   drawlet_e2e_probe close WINDOW         (WM_DELETE_WINDOW to the window, by its decimal id)

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstdio>

// Xlib's headers come last: their macros (Bool, None, ...) would change Qt's.
#include <X11/Xlib.h>

namespace {

bool writePpm(const QImage& image) {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return false;
    }
    return image.convertToFormat(QImage::Format_RGB32).save(&out, "PPM");
}

QImage grabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

// Drawn as a label draws its text, so a window's text can be recognised pixel for pixel.
QImage sampleText(const QString& text, const QColor& background) {
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), text);
    return image;
}

// What a window manager sends when the user clicks a window's close box.
bool requestClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QImage image;
    if (args.size() == 2 && args[1] == QLatin1String("grab")) {
        image = grabScreen();
    } else if (args.size() == 4 && args[1] == QLatin1String("text")) {
        image = sampleText(args[2], QColor(QLatin1Char('#') + args[3]));
    } else if (args.size() == 3 && args[1] == QLatin1String("close")) {
        bool valid = false;
        const unsigned long window = args[2].toULong(&valid);
        return valid && requestClose(window) ? 0 : 1;
    } else {
        std::fprintf(stderr, "usage: %s grab | text TEXT RRGGBB | close WINDOW\n",
                     argc > 0 ? argv[0] : "probe");
        return 2;
    }
    if (image.isNull() || !writePpm(image)) {
        std::fprintf(stderr, "no image\n");
        return 1;
    }
    return 0;
}
