#pragma once
// The keyboard's lock keys, as the window system reports them.

#include <optional>

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The lock keys' state, or nothing where the window system does not tell (Wayland, offscreen).
std::optional<LockKeyState> AfxQueryLockKeys();
