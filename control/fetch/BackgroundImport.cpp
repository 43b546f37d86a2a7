#include "control/fetch/BackgroundImport.h"

#include "control/fetch/FetchCancel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace DrawingViewer {

namespace BackgroundImport {

namespace {

QPointer<QThreadPool>& poolSlot() {
    static QPointer<QThreadPool> pool;
    return pool;
}

// A reading dropped by a cancel may still run when the program ends; it uses fonts and Qt's SVG
// renderer, so it must end while the application, and with it the font database, is still there.
void waitForReadings() {
    if (QThreadPool* pool = poolSlot()) {
        pool->waitForDone();
    }
}

// One thread: libwmf and libemf2svg are not known to be safe to run twice at once.
QThreadPool& importThread() {
    QPointer<QThreadPool>& pool = poolSlot();
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        qAddPostRoutine(waitForReadings);
    }
    return *pool;
}

struct Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool dropped = false; // cancelled: not to be started if it has not been
    std::optional<ImportResult> result;
    std::exception_ptr failure; // what the reading threw, for the caller's thread to throw
    QPointer<QEventLoop> loop;  // touched on the caller's thread only
};

// The job's outcome on the caller's thread: its result, or what it threw, thrown again here where
// the framework's handlers can report it.
std::optional<ImportResult> outcomeOf(Job& job) {
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
    return std::move(job.result);
}

} // namespace

std::optional<ImportResult> run(std::function<ImportResult()> work, const FetchCancel* cancel,
                                const std::function<void()>& waiting) {
    if (cancel && cancel->isCancelled()) {
        return std::nullopt;
    }
    QObject* const caller = QCoreApplication::instance();
    if (!caller) {
        return work(); // no event loop to wait in
    }
    auto job = std::make_shared<Job>();
    importThread().start([job, work = std::move(work), caller = QPointer<QObject>(caller)] {
        {
            const std::lock_guard lock(job->mutex);
            if (job->dropped) {
                job->done = true;
                return;
            }
        }
        std::optional<ImportResult> result;
        std::exception_ptr failure;
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(job->mutex);
            job->result = std::move(result);
            job->failure = failure;
            job->done = true;
        }
        job->finished.notify_all();
        if (caller) {
            QMetaObject::invokeMethod(
                caller,
                [job] {
                    if (job->loop) {
                        job->loop->quit();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    {
        std::unique_lock lock(job->mutex);
        if (job->finished.wait_for(lock, kQuietWait, [&] { return job->done; })) {
            return outcomeOf(*job);
        }
    }
    if (waiting) {
        waiting();
    }
    QEventLoop loop;
    job->loop = &loop;
    if (cancel) {
        QObject::connect(cancel, &FetchCancel::cancelled, &loop, &QEventLoop::quit);
    }
    {
        // Ended since the quiet wait: nothing to wait for.
        const std::lock_guard lock(job->mutex);
        if (job->done) {
            job->loop = nullptr;
            return outcomeOf(*job);
        }
    }
    loop.exec();
    job->loop = nullptr;
    const std::lock_guard lock(job->mutex);
    if (job->done && !(cancel && cancel->isCancelled())) {
        return outcomeOf(*job);
    }
    job->dropped = true;
    return std::nullopt;
}

} // namespace BackgroundImport

} // namespace DrawingViewer
