#pragma once
// libvisio reads a large drawing for seconds and cannot be interrupted. The reading runs on a thread
// of its own while the caller waits: at first without taking any event, as a quick import always
// did; if it runs on, in an event loop that keeps the windows painted, until it ends or the user
// cancels. A cancelled reading that has begun runs on to its end and its result is dropped; one not
// yet begun never begins. Readings run one at a time, so the next one starts after them. What a
// reading throws is thrown again on the caller's thread.

#include "control/import/DocumentImporter.h"

#include <chrono>
#include <functional>
#include <optional>

namespace DrawingViewer {

class FetchCancel;

namespace BackgroundImport {

// How long an import may take before the caller's windows are painted while it waits.
inline constexpr std::chrono::milliseconds kQuietWait{150};

// Runs `work` on the import thread and returns its result, or nothing once `cancel` is cancelled.
// `waiting` is told when the wait outlasts kQuietWait.
std::optional<ImportResult> run(std::function<ImportResult()> work, const FetchCancel* cancel,
                                const std::function<void()>& waiting);

} // namespace BackgroundImport

} // namespace DrawingViewer
