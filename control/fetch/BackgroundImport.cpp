#include "control/fetch/BackgroundImport.h"

#include "control/fetch/FetchCancel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThreadPool>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace DrawingViewer {

namespace BackgroundImport {

namespace {

// One thread: libwmf and libemf2svg are not known to be safe to run twice at once. The pool is the
// application's child, so the application waits for a reading still running when it ends.
QThreadPool& importThread() {
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

struct Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<ImportResult> result;
    QPointer<QEventLoop> loop; // touched on the caller's thread only
};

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
        ImportResult result = work();
        {
            const std::lock_guard lock(job->mutex);
            job->result = std::move(result);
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
            return std::move(job->result);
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
            return std::move(job->result);
        }
    }
    loop.exec();
    job->loop = nullptr;
    const std::lock_guard lock(job->mutex);
    if (job->done && !(cancel && cancel->isCancelled())) {
        return std::move(job->result);
    }
    return std::nullopt;
}

} // namespace BackgroundImport

} // namespace DrawingViewer
