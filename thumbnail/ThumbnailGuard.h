#pragma once
// A thumbnailer reads whatever lands in a download folder, so it runs fenced in: a hard time limit,
// a cap on its memory, and a file being written that goes when the process dies on a signal (the
// time limit, a crash), so no half-written thumbnail is ever left behind.

#include <QString>

namespace DrawingViewer {

class ThumbnailGuard {
public:
    // The process ends with exit status kTimedOut after `seconds` of real time; its address space
    // is capped at `bytes`, so an allocation past it fails instead of swapping the desktop away.
    static void limit(int seconds, long long bytes);
    // Removed by the signal that ends the process, until forgotten.
    static void removeOnSignal(const QString& path);
    static void forget();

    static constexpr int kTimedOut = 3;
};

} // namespace DrawingViewer
