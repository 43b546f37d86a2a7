#include "thumbnail/ThumbnailGuard.h"

#include <QFile>
#include <atomic>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace DrawingViewer {

namespace {

// Written before the file exists and read by the handler, which may only use async-signal-safe calls.
char g_pending[4096];
volatile sig_atomic_t g_hasPending = 0;

void endOnSignal(int signal) {
    if (g_hasPending) {
        unlink(g_pending);
    }
    _exit(signal == SIGALRM ? ThumbnailGuard::kTimedOut : 128 + signal);
}

} // namespace

void ThumbnailGuard::limit(int seconds, long long bytes) {
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGALRM, SIGXCPU, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    alarm(static_cast<unsigned>(seconds));
    // Processor time as a second fence, should the alarm be blocked.
    const rlimit cpu{static_cast<rlim_t>(seconds + 1), static_cast<rlim_t>(seconds + 2)};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space up front and cannot run under the cap.
    const rlimit memory{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_AS, &memory);
#else
    (void)bytes;
#endif
}

void ThumbnailGuard::removeOnSignal(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    g_hasPending = 0;
    if (native.size() < qsizetype(sizeof g_pending)) {
        std::memcpy(g_pending, native.constData(), native.size() + 1);
        // The handler must see the whole name once it sees the flag; the compiler may not sink the copy.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        g_hasPending = 1;
    }
}

void ThumbnailGuard::forget() {
    g_hasPending = 0;
}

} // namespace DrawingViewer
