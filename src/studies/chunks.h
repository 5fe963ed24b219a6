#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string_view>
#include <thread>

namespace studies {

// What a compute solved off the window's thread shares with that thread: a flag that
// stops it between two cases, and how many cases are solved so far.
struct SweepProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
};

// Why a compute ended before its last case, other than being stopped: a thread that could
// not be started, or memory that ran out.
enum class ComputeFault { None, NoThread, NoMemory };

// How a compute that ended short says so, where its outcome is shown; nothing for None.
std::string_view faultSentence(ComputeFault fault);

// Calls `solve(i)` for each case i below `count` on `workers` threads (the calling one among
// them), each taking the next chunk of cases, and counts each in `progress`. Once
// `progress.cancel` is set the workers stop after the case each is on. A helper thread that
// cannot be started, or a `std::bad_alloc` out of `solve`, stops every worker after its case
// and is the fault returned; any other exception out of `solve` stops them and is rethrown on
// the calling thread once all have been joined.
ComputeFault solveInChunks(std::size_t count, int workers, SweepProgress& progress,
                           const std::function<void(std::size_t)>& solve);

// The same on `workers` threads none of which is the calling one: it only waits for them, as
// the window's thread does.
ComputeFault solveInChunksAside(std::size_t count, int workers, SweepProgress& progress,
                                const std::function<void(std::size_t)>& solve);

// How the pool starts a helper thread: std::jthread's own constructor, unless a test has put
// in one that fails. Returns the one it replaces.
using StartThread = std::jthread (*)(std::function<void()> work);
StartThread setStartThread(StartThread start);

// A thread running `work`, started as the pool starts its helpers: std::system_error when it
// cannot be.
std::jthread startThread(std::function<void()> work);

} // namespace studies
