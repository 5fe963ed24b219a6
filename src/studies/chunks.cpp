/*
 * Solves many cases on a pool of threads that pull chunks of sixteen from a shared counter,
 * counting progress and stopping on cancel or on the first fault. Threads start through a
 * replaceable starter, std::jthread by default, which setStartThread swaps atomically.
 * solveInChunks works on the calling thread too and returns only after every helper is joined;
 * solveInChunksAside runs it whole on one more thread and waits for that. Allocation and
 * thread-start failures come back as ComputeFault values; any other exception from `solve` is
 * rethrown after the join.
 */
#include "studies/chunks.h"

#include "text/sweep_lines.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

namespace studies {

namespace {

std::jthread startJthread(std::function<void()> work)
{
    return std::jthread(std::move(work));
}

std::atomic<StartThread> starter{&startJthread};

} // namespace

std::string_view faultSentence(ComputeFault fault)
{
    switch (fault) {
    case ComputeFault::None: return {};
    case ComputeFault::NoThread: return text::noThreadSentence();
    case ComputeFault::NoMemory: return text::noMemorySentence();
    }
    return {};
}

StartThread setStartThread(StartThread start)
{
    // A null starter restores the default; the previous starter is returned.
    return starter.exchange(start ? start : &startJthread);
}

std::jthread startThread(std::function<void()> work)
{
    return starter.load()(std::move(work));
}

ComputeFault solveInChunks(std::size_t count, int workers, SweepProgress& progress,
                           const std::function<void(std::size_t)>& solve)
{
    // Each worker takes the next chunk of cases; every case is solved by one worker only,
    // and its result read after all have been joined.
    constexpr std::size_t chunk = 16;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> halt{false}; // a fault: every worker stops
    std::mutex faultMutex;
    ComputeFault fault = ComputeFault::None;
    std::exception_ptr thrown;
    // Only the first fault or exception is kept; later ones are dropped, but every call raises
    // `halt`. An exception other than bad_alloc arrives with fault None and is kept in `thrown`.
    const auto fail = [&](ComputeFault what, std::exception_ptr error) {
        const std::lock_guard lock(faultMutex);
        if (fault == ComputeFault::None && !thrown) {
            fault = what;
            thrown = std::move(error);
        }
        halt = true;
    };
    // Checked before each case, so after a cancel or fault each worker stops before its next case.
    const auto stopped = [&] {
        return progress.cancel.load(std::memory_order_relaxed)
               || halt.load(std::memory_order_relaxed);
    };
    const auto work = [&]() noexcept {
        try {
            // With count 40 the chunks start at 0, 16 and 32, the last covering 32 to 39; the next
            // claim returns 48, which ends that worker.
            for (std::size_t start = next.fetch_add(chunk); start < count;
                 start = next.fetch_add(chunk))
                for (std::size_t i = start; i < std::min(start + chunk, count); ++i) {
                    if (stopped())
                        return;
                    solve(i);
                    progress.done.fetch_add(1, std::memory_order_relaxed);
                }
        } catch (const std::bad_alloc&) {
            fail(ComputeFault::NoMemory, nullptr);
        } catch (...) {
            fail(ComputeFault::None, std::current_exception());
        }
    };
    // Workers below 1 count as 1, and there are never more threads than cases: 8 workers on 3
    // cases give 3 threads, the caller and two helpers.
    const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(
                                                            std::max(workers, 1)),
                                                        1, std::max<std::size_t>(count, 1));
    {
        std::vector<std::jthread> helpers;
        try {
            helpers.reserve(threads - 1);
            // A failed start calls fail, which raises `halt`: every started helper and the
            // caller's own pass stop before their next case.
            for (std::size_t w = 1; w < threads && !halt; ++w)
                helpers.push_back(startThread(work));
        } catch (const std::system_error&) {
            fail(ComputeFault::NoThread, nullptr);
        } catch (const std::bad_alloc&) {
            fail(ComputeFault::NoMemory, nullptr);
        }
        // The caller works too, so with one thread no helper is started.
        work();
    } // the helpers are joined here
    if (thrown)
        std::rethrow_exception(thrown);
    return fault;
}

ComputeFault solveInChunksAside(std::size_t count, int workers, SweepProgress& progress,
                                const std::function<void(std::size_t)>& solve)
{
    ComputeFault fault = ComputeFault::None;
    std::exception_ptr thrown;
    try {
        // The lambda catches everything so nothing escapes the thread; `fault` and `thrown` are
        // read only after the join at the end of this block.
        const std::jthread first = startThread([&]() noexcept {
            try {
                fault = solveInChunks(count, workers, progress, solve);
            } catch (...) {
                thrown = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return ComputeFault::NoThread;
    } // joined here
    if (thrown)
        std::rethrow_exception(thrown);
    return fault;
}

} // namespace studies
