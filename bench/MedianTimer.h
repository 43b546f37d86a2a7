#pragma once
// Times a piece of work several times and keeps the median, which one slow run does not move. The
// clock is the process's CPU time by default: on a machine shared with builds, wall time mostly
// measures the others; it counts every thread of ours, so Qt's parallel fills are not missed.

#include <functional>

namespace MedianTimer {
enum class Clock { ProcessCpu, Wall };
void Use(Clock clock);
// Milliseconds of the median of `repeats` runs of `work`.
double Milliseconds(int repeats, const std::function<void()>& work);
// The same, each run after an untimed `prepare`.
double Milliseconds(int repeats, const std::function<void()>& prepare, const std::function<void()>& work);
} // namespace MedianTimer
