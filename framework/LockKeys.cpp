/*
 * Reads the Caps Lock, Num Lock and Scroll Lock indicators from the X server through the XKB
 * extension, and returns nothing when the application does not run on X11.
 */
#include "LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib's headers come last: their macros (Bool, None, ...) would change Qt's.
#include <X11/XKBlib.h>

namespace {
// An indicator the server does not name (atom 0) or a failed query counts as off; passing True to
// XInternAtom keeps the lookup from creating new atoms.
bool indicator(Display* display, const char* name) {
    int index = 0;
    Bool on = False;
    const Atom atom = XInternAtom(display, name, True);
    return atom != 0 && XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr) && on;
}
} // namespace

std::optional<LockKeyState> AfxQueryLockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) {
        return std::nullopt;
    }
    return LockKeyState{indicator(display, "Caps Lock"), indicator(display, "Num Lock"),
                        indicator(display, "Scroll Lock")};
}
