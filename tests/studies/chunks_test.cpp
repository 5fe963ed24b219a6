/*
 * Tests solveInChunks, which calls a per-case function for indices 0 to count-1 across a pool of
 * workers. It counts finished cases in SweepProgress::done and stops once `cancel` is set. When a
 * thread cannot start or memory runs out, it reports a ComputeFault instead of throwing.
 * solveInChunksAside, solveGrid, solveSweep and forEachRow are checked to pass those faults on and
 * keep no partial results. Thread starts are swapped through setStartThread for failingStart, and
 * allocation failure comes from MemoryFails.
 */
#include "studies/chunks.h"

#include "rows/case_row.h"
#include "studies/grid.h"
#include "studies/sweep.h"
#include "text/sweep_lines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <ostream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "memory_fault.h"

namespace {

// A pool whose helper threads never start, or start up to a count and no more.
std::atomic<int> startsLeft{0};

std::jthread failingStart(std::function<void()> work)
{
    // fetch_sub returns the count before it drops, so startsLeft = 2 lets two starts through and
    // the third throws, as a real thread start would when resources run out.
    if (startsLeft.fetch_sub(1) <= 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::jthread(std::move(work));
}

// Puts the failing start in for one test, and the real one back after it.
class ThreadsFail {
public:
    // RAII: the start function returned by setStartThread is restored in the destructor, so a
    // failing assertion cannot leave the fake in place for later tests.
    explicit ThreadsFail(int starts)
    {
        startsLeft = starts;
        before_ = studies::setStartThread(&failingStart);
    }
    ~ThreadsFail() { studies::setStartThread(before_); }
    // Copying is deleted so the restore happens exactly once.
    ThreadsFail(const ThreadsFail&) = delete;
    ThreadsFail& operator=(const ThreadsFail&) = delete;

private:
    studies::StartThread before_;
};

struct Pool {
    std::size_t count;
    int workers;
};

void PrintTo(const Pool& p, std::ostream* os)
{
    *os << p.count << " cases on " << p.workers << " workers";
}

class SolvesInChunks : public testing::TestWithParam<Pool> {};

// Each index must be solved exactly once and write its own slot. No more threads than max(workers,
// 1) may run, which covers 0 and negative worker counts and more workers than cases.
TEST_P(SolvesInChunks, EveryCaseOnceEachInItsPlace)
{
    const Pool& pool = GetParam();
    std::vector<int> solvedBy(pool.count, 0);
    std::vector<std::size_t> at(pool.count, 0);
    std::mutex threadsMutex;
    std::set<std::thread::id> threads;
    studies::SweepProgress progress;
    EXPECT_EQ(studies::solveInChunks(pool.count, pool.workers, progress,
                                     [&](std::size_t i) {
                                         // Plain ints suffice only because each index reaches one
                                         // thread; the mutex guards just the shared set of thread
                                         // ids.
                                         ++solvedBy[i];
                                         at[i] = i * i;
                                         const std::lock_guard lock(threadsMutex);
                                         threads.insert(std::this_thread::get_id());
                                     }),
              studies::ComputeFault::None);
    EXPECT_EQ(progress.done.load(), static_cast<int>(pool.count));
    for (std::size_t i = 0; i < pool.count; ++i) {
        EXPECT_EQ(solvedBy[i], 1) << "case " << i;
        EXPECT_EQ(at[i], i * i) << "case " << i;
    }
    EXPECT_LE(threads.size(), static_cast<std::size_t>(std::max(pool.workers, 1)));
}

INSTANTIATE_TEST_SUITE_P(Pools, SolvesInChunks,
                         testing::Values(Pool{0, 4}, Pool{1, 4}, Pool{1000, 1}, Pool{1000, 4},
                                         Pool{17, 64}, Pool{100, 0}, Pool{100, -3}));

// Cancel set during the compute: every worker stops after the case it is on.
TEST(SolveInChunks, StopsBetweenCasesOnceCancelled)
{
    constexpr std::size_t count = 100'000;
    // Atomics here, so a case solved twice shows as a count above 1 rather than a data race.
    std::vector<std::atomic<int>> solvedBy(count);
    studies::SweepProgress progress;
    EXPECT_EQ(studies::solveInChunks(count, 4, progress,
                                     [&](std::size_t i) {
                                         ++solvedBy[i];
                                         if (i == 500)
                                             progress.cancel = true;
                                     }),
              studies::ComputeFault::None);
    int solved = 0;
    for (const std::atomic<int>& n : solvedBy) {
        EXPECT_LE(n.load(), 1);
        solved += n.load();
    }
    EXPECT_EQ(progress.done.load(), solved);
    // Cancel is set at case 500; done must equal the cases actually solved.
    EXPECT_LT(solved, 600); // the other workers' cases before they saw it: less than a chunk each
}

TEST(SolveInChunks, AThreadThatCannotStartEndsTheCompute)
{
    // With 0 starts no helper runs. With 2 starts, two helpers run and the third start fails.
    // Either way the compute ends with NoThread before all cases are solved.
    for (const int starts : {0, 2}) {
        const ThreadsFail fail(starts);
        studies::SweepProgress progress;
        std::atomic<int> solved{0};
        EXPECT_EQ(studies::solveInChunks(1'000'000, 8, progress, [&](std::size_t) { ++solved; }),
                  studies::ComputeFault::NoThread)
            << starts << " threads started";
        EXPECT_LT(solved.load(), 1'000'000);
    }
    // One worker is the calling thread: nothing to start.
    const ThreadsFail fail(0);
    studies::SweepProgress progress;
    EXPECT_EQ(studies::solveInChunks(10, 1, progress, [](std::size_t) {}),
              studies::ComputeFault::None);
    EXPECT_EQ(progress.done.load(), 10);
}

TEST(SolveInChunks, MemoryThatRunsOutEndsTheCompute)
{
    studies::SweepProgress progress;
    EXPECT_EQ(studies::solveInChunks(100'000, 4, progress,
                                     [](std::size_t i) {
                                         // A bad_alloc from a case becomes NoMemory instead of an
                                         // exception.
                                         if (i == 40)
                                             throw std::bad_alloc();
                                     }),
              studies::ComputeFault::NoMemory);
    EXPECT_LT(progress.done.load(), 100'000);
}

TEST(SolveInChunks, AnyOtherFailureReachesTheCaller)
{
    studies::SweepProgress progress;
    EXPECT_THROW(studies::solveInChunks(1000, 4, progress,
                                        [](std::size_t i) {
                                            // Exceptions other than bad_alloc are not turned into
                                            // a fault and leave solveInChunks.
                                            if (i == 7)
                                                throw std::runtime_error("case 7");
                                        }),
                 std::runtime_error);
}

TEST(SolveInChunksAside, NeverOnTheCallingThread)
{
    std::mutex threadsMutex;
    std::set<std::thread::id> threads;
    studies::SweepProgress progress;
    // Every case must run on a started thread, never on the caller.
    EXPECT_EQ(studies::solveInChunksAside(500, 3, progress,
                                          [&](std::size_t) {
                                              const std::lock_guard lock(threadsMutex);
                                              threads.insert(std::this_thread::get_id());
                                          }),
              studies::ComputeFault::None);
    EXPECT_EQ(progress.done.load(), 500);
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
    // So even one worker needs a thread start, and a failing start gives NoThread.
    const ThreadsFail fail(0);
    EXPECT_EQ(studies::solveInChunksAside(500, 1, progress, [](std::size_t) {}),
              studies::ComputeFault::NoThread);
}

// A maxSteps-by-maxSteps map of ambient across and inside up, large enough that its cells need
// more memory than the limit below allows.
studies::GridCases bigMap()
{
    studies::GridCases cases;
    cases.across = studies::Varied::Ambient;
    cases.acrossFrom = -150;
    cases.acrossTo = 50;
    cases.columns = studies::maxSteps;
    cases.up = studies::Varied::Inside;
    cases.upFrom = 50;
    cases.upTo = 550;
    cases.rows = studies::maxSteps;
    cases.fixed = {"", "0.9", ""};
    return cases;
}

// The map and the sweep end with the fault and no cases, never half of them.
TEST(Compute, ThatEndsShortSaysWhyAndKeepsNoCases)
{
    {
        const MemoryFails fail(8u << 20); // a 250,000-case map's cells take more
        studies::SweepProgress progress;
        const studies::Grid grid = studies::solveGrid(bigMap(), 4, progress);
        EXPECT_EQ(grid.fault, studies::ComputeFault::NoMemory);
        EXPECT_TRUE(grid.cells.empty());
    }
    {
        // One start is allowed and more are needed. Both the 50 × 50 map and the 1000-point sweep
        // end with NoThread and empty results.
        const ThreadsFail fail(1);
        studies::GridCases cases = bigMap();
        cases.columns = cases.rows = 50;
        studies::SweepProgress progress;
        const studies::Grid grid = studies::solveGrid(cases, 4, progress);
        EXPECT_EQ(grid.fault, studies::ComputeFault::NoThread);
        EXPECT_TRUE(grid.cells.empty());

        studies::SweepCases sweep;
        sweep.points = 1000;
        sweep.fixed = {"25", "", "100"};
        const studies::SweepRows rows = studies::solveSweep(sweep, 4, progress);
        EXPECT_EQ(rows.fault, studies::ComputeFault::NoThread);
        EXPECT_TRUE(rows.rows.empty());
    }
    // A map's rows made again for an export: none past the fault.
    studies::GridCases cases = bigMap();
    cases.columns = cases.rows = 100;
    studies::SweepProgress progress;
    // Solved once without faults, so its 10,000 cells can be re-made as rows under each failing
    // condition below.
    const studies::Grid grid = studies::solveGrid(cases, 4, progress);
    ASSERT_EQ(grid.fault, studies::ComputeFault::None);
    for (const int starts : {0, 1, 3}) {
        const ThreadsFail fail(starts);
        int taken = 0;
        // forEachRow hands each cell's row to the callback; at each start count it ends with
        // NoThread before all rows are delivered.
        EXPECT_EQ(studies::forEachRow(grid, 2, [&](const rows::CaseRow&) { ++taken; }),
                  studies::ComputeFault::NoThread)
            << starts << " threads started";
        EXPECT_LT(taken, 10'000);
    }
    {
        const MemoryFails fail(1u << 20); // a block of rows is more
        int taken = 0;
        EXPECT_EQ(studies::forEachRow(grid, 2, [&](const rows::CaseRow&) { ++taken; }),
                  studies::ComputeFault::NoMemory);
        // Not a single row reaches the callback when the block cannot be made.
        EXPECT_EQ(taken, 0);
    }
    // faultSentence maps each fault to its user sentence, and None to an empty one.
    EXPECT_EQ(studies::faultSentence(studies::ComputeFault::NoThread), text::noThreadSentence());
    EXPECT_EQ(studies::faultSentence(studies::ComputeFault::NoMemory), text::noMemorySentence());
    EXPECT_TRUE(studies::faultSentence(studies::ComputeFault::None).empty());
}

} // namespace
