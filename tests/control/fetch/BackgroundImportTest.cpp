// A drawing is read on a thread of its own while the caller waits. What the reading throws must reach
// the caller, where the framework reports it, not end the program on the other thread; and readings
// cancelled before they began must not run, however many pile up behind a slow one.

#include "control/fetch/BackgroundImport.h"
#include "control/fetch/FetchCancel.h"

#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>

using namespace DrawingViewer;
using namespace std::chrono_literals;

class BackgroundImportTest : public QObject {
    Q_OBJECT

private slots:
    void whatAReadingThrowsIsThrownToTheCaller_data() {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("at once") << 0;
        QTest::newRow("after the quiet wait") << int(BackgroundImport::kQuietWait.count() * 3);
    }
    void whatAReadingThrowsIsThrownToTheCaller() {
        QFETCH(int, milliseconds);
        const auto reading = [milliseconds]() -> ImportResult {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            throw std::bad_alloc();
        };
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, BackgroundImport::run(reading, nullptr, {}));
    }

    void readingsCancelledBeforeTheyBeginNeverRun() {
        std::atomic<int> begun{0};
        const auto slowReading = [&]() -> ImportResult {
            ++begun;
            std::this_thread::sleep_for(BackgroundImport::kQuietWait * 12); // past the four waits below
            return {};
        };
        // One reading runs; three more, each cancelled while it waits behind it, are dropped.
        for (int i = 0; i < 4; ++i) {
            FetchCancel cancel;
            QTimer::singleShot(BackgroundImport::kQuietWait * 2, &cancel, &FetchCancel::cancel);
            QVERIFY(!BackgroundImport::run(slowReading, &cancel, {}));
        }
        // The next reading waits for the one running, then runs.
        bool ran = false;
        const auto quickReading = [&]() -> ImportResult {
            ran = true;
            ImportResult result;
            result.failure = ImportResult::Failure::NotFound;
            return result;
        };
        const std::optional<ImportResult> result = BackgroundImport::run(quickReading, nullptr, {});
        QVERIFY(ran && result && result->failure == ImportResult::Failure::NotFound);
        QCOMPARE(begun.load(), 1);
    }
};

QTEST_GUILESS_MAIN(BackgroundImportTest)
#include "BackgroundImportTest.moc"
