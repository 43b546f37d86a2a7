/*
 * Runs a piece of work repeatedly, each run after an untimed preparation, and returns the middle
 * time. The clock chosen through Use is module-wide, so it applies to every measurement that
 * follows.
 */
#include "MedianTimer.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace MedianTimer {

namespace {
Clock g_clock = Clock::ProcessCpu;

double nowMs() {
    timespec now{};
    clock_gettime(g_clock == Clock::Wall ? CLOCK_MONOTONIC : CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
} // namespace

void Use(Clock clock) {
    g_clock = clock;
}

double Milliseconds(int repeats, const std::function<void()>& work) {
    return Milliseconds(
        repeats, [] {}, work);
}

double Milliseconds(int repeats, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    // A repeat count below 1 still gives one run, so times is never empty.
    for (int i = 0; i < std::max(1, repeats); ++i) {
        prepare();
        const double start = nowMs();
        work();
        times.push_back(nowMs() - start);
    }
    // Only the element at index size/2 is put in place. For 5 runs that is index 2, the true
    // median; for 4 runs it is also index 2, the upper of the two middle times.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

} // namespace MedianTimer
