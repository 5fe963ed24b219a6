// A 10,000-point sweep as the user makes one: Compute in the sweep window, then
// the window drawn through, on a shown window of Qt's offscreen platform; 10,000
// points that do not settle, solved on one thread against two, and how long the
// window's event loop waits at most meanwhile; and a 200 x 200 map.
#include "rows/case_row.h"
#include "studies/grid.h"
#include "studies/sweep.h"
#include "sweep/map_panel.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include <time.h>

namespace {

// CPU time of this thread, which does all the solving, widget and paint work: unlike
// wall time it leaves out the time other processes on a busy machine take from it.
double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Emissivity 0 to 1 (or 0 to 0.5, every other run, so no run redraws the last
// one's numbers) at 25 °C and 100 °C: every case solves in one pass.
constexpr const char* ends[] = {"1", "0.5"};

// Runs the window's event loop until its compute has put its rows on screen.
void settle(const sweep::SweepWindow& window)
{
    while (window.sweep()->computing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Compute, in wall time until its rows are on screen (the cases are solved on other
// threads), and the window's full repaint that follows, in thread CPU time.
void computeAndDraw(benchmark::State& state, studies::Answer answer)
{
    sweep::SweepWindow window;
    window.setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    window.findChild<QComboBox*>(QStringLiteral("answer"))
        ->setCurrentIndex(static_cast<int>(answer));
    window.findChild<QSpinBox*>(QStringLiteral("points"))->setValue(studies::maxPoints);
    auto* to = window.findChild<QLineEdit*>(QStringLiteral("to"));
    window.show();
    QApplication::processEvents();
    double compute = 0, draw = 0;
    int run = 0;
    for (auto _ : state) {
        to->setText(QString::fromLatin1(ends[run++ % 2]));
        QElapsedTimer wall;
        wall.start();
        window.sweep()->compute();
        settle(window);
        const double computed = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double t1 = threadCpuMilliseconds();
        QApplication::processEvents(); // the chart's layout and scene updates
        const QPixmap drawn = window.grab();
        const double t2 = threadCpuMilliseconds();
        benchmark::DoNotOptimize(drawn.cacheKey());
        state.SetIterationTime((computed + t2 - t1) / 1e3);
        compute += computed;
        draw += t2 - t1;
    }
    const bool solved = answer == studies::Answer::Balance
                            ? window.sweep()->balanceRows().size()
                                      == static_cast<std::size_t>(studies::maxPoints)
                                  && window.sweep()->balanceRows().back().answered
                            : window.sweep()->rows().size()
                                      == static_cast<std::size_t>(studies::maxPoints)
                                  && window.sweep()->rows().back().solved;
    if (!solved)
        state.SkipWithError("the sweep did not solve its 10,000 cases");
    state.counters["compute_ms"] = benchmark::Counter(compute, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(draw, benchmark::Counter::kAvgIterations);
}

// The cases alone, as the batch solves them: what no window can save.
void solveOnly(benchmark::State& state)
{
    studies::SweepCases cases;
    cases.varied = studies::Varied::Emissivity;
    cases.points = studies::maxPoints;
    cases.fixed = {"25", "0.9", "100"};
    for (auto _ : state) {
        const auto rows = studies::solveSweep(cases);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The same cases answered where the balance closes, on one thread.
void solveAtBalance(benchmark::State& state)
{
    studies::SweepCases cases;
    cases.varied = studies::Varied::Emissivity;
    cases.points = studies::maxPoints;
    cases.fixed = {"25", "0.9", "100"};
    cases.answer = studies::Answer::Balance;
    for (auto _ : state) {
        const auto rows = studies::solveBalanceSweep(cases);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Emissivity 0 to 1 at 250 °C and 550 °C: many of the 10,000 cases do not settle and
// cost their full count of passes.
studies::SweepCases unsettled()
{
    studies::SweepCases cases;
    cases.varied = studies::Varied::Emissivity;
    cases.points = studies::maxPoints;
    cases.fixed = {"250", "0.9", "550"};
    return cases;
}

// Those cases on state.range(0) threads, in wall time.
void unsettledSolve(benchmark::State& state)
{
    const studies::SweepCases cases = unsettled();
    for (auto _ : state) {
        studies::SweepProgress progress;
        const auto sweep = studies::solveSweep(cases, static_cast<int>(state.range(0)), progress);
        benchmark::DoNotOptimize(sweep.rows.data());
    }
}

// The same sweep from the window's Compute until its rows are drawn, and the longest the
// window's event loop went without turning meanwhile: while the cases are solved, and
// with the turn that takes the rows in and draws them.
void unsettledStall(benchmark::State& state)
{
    sweep::SweepWindow window;
    window.setInputs(QStringLiteral("250"), QStringLiteral("0.9"), QStringLiteral("550"));
    window.findChild<QSpinBox*>(QStringLiteral("points"))->setValue(studies::maxPoints);
    window.show();
    QApplication::processEvents();
    double longest = 0, solving = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        double stall = 0;
        QTimer ticker; // a zero timer ticks once per turn of the event loop
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double gap = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6;
            stall = std::max(stall, gap);
            if (window.sweep()->computing()) // a turn that did not take the rows in
                solving = std::max(solving, gap);
            sinceTick.restart();
        });
        sinceTick.start();
        ticker.start(0);
        window.sweep()->compute();
        settle(window);
        QApplication::processEvents(); // the turn after the rows are drawn
        ticker.stop();
        longest = std::max(longest, stall);
    }
    if (window.sweep()->rows().size() != static_cast<std::size_t>(studies::maxPoints))
        state.SkipWithError("the sweep did not solve its 10,000 cases");
    state.counters["max_stall_ms"] = longest;
    state.counters["max_stall_solving_ms"] = solving;
}

// A map of `steps` x `steps` cases as the user makes one: Compute in a shown map,
// in wall time until it is on screen, then its repaint in thread CPU time, and the longest the
// window's event loop went without turning from Compute until the map was drawn. The map's
// own default ranges, with the fixed emissivity 0.9 or 0.5 every other run.
void mapComputeAndDraw(benchmark::State& state, int steps)
{
    sweep::MapPanel panel;
    panel.setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    for (const char* name : {"mapAcrossSteps", "mapUpSteps"})
        panel.findChild<QSpinBox*>(QLatin1String(name))->setValue(steps);
    auto* fixed = panel.findChild<QLineEdit*>(QStringLiteral("mapFixed"));
    panel.resize(1000, 800);
    panel.show();
    QApplication::processEvents();
    double compute = 0, draw = 0, longest = 0;
    int run = 0;
    for (auto _ : state) {
        fixed->setText(QLatin1String(run++ % 2 ? "0.5" : "0.9"));
        QElapsedTimer sinceTick;
        double stall = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            stall = std::max(stall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        QElapsedTimer wall;
        wall.start();
        sinceTick.start();
        ticker.start(0);
        panel.compute();
        while (panel.computing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double computed = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double t1 = threadCpuMilliseconds();
        QApplication::processEvents();
        const QPixmap drawn = panel.grab();
        const double t2 = threadCpuMilliseconds();
        QApplication::processEvents();
        ticker.stop();
        benchmark::DoNotOptimize(drawn.cacheKey());
        state.SetIterationTime((computed + t2 - t1) / 1e3);
        compute += computed;
        draw += t2 - t1;
        longest = std::max(longest, stall);
    }
    if (panel.grid().cells.size() != static_cast<std::size_t>(steps) * steps)
        state.SkipWithError("the map did not solve all its cases");
    state.counters["compute_ms"] = benchmark::Counter(compute, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(draw, benchmark::Counter::kAvgIterations);
    state.counters["max_stall_ms"] = longest;
    // What the grid on screen keeps, a cell: its packed results and those it kept aside.
    const studies::Grid& grid = panel.grid();
    state.counters["grid_bytes_per_cell"] = static_cast<double>(
                                                grid.cells.capacity() * sizeof(studies::GridCell)
                                                + grid.spilled.capacity()
                                                      * sizeof(grid.spilled.front()))
                                            / static_cast<double>(
                                                std::max<std::size_t>(grid.cells.size(), 1));
}

// A map's cases alone, 200 x 200 in the map's default ranges at emissivity 0.9, on every core:
// the iteration's or the balance's.
void gridSolve(benchmark::State& state, studies::Answer answer, int side)
{
    studies::GridCases cases;
    cases.acrossFrom = -150;
    cases.acrossTo = 50;
    cases.columns = side;
    cases.upFrom = 50;
    cases.upTo = 550;
    cases.rows = side;
    cases.fixed = {"", "0.9", ""};
    cases.answer = answer;
    const int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (auto _ : state) {
        studies::SweepProgress progress;
        const studies::Grid grid = studies::solveGrid(cases, workers, progress);
        benchmark::DoNotOptimize(grid.cells.data());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("sweep_10000/compute_and_draw", computeAndDraw,
                                 studies::Answer::Iteration)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000/solve_only", solveOnly)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000_balance/compute_and_draw", computeAndDraw,
                                 studies::Answer::Balance)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000_balance/solve", solveAtBalance)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000_unsettled/solve", unsettledSolve)
        ->ArgName("workers")
        ->Arg(1)
        ->Arg(2)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000_unsettled/window", unsettledStall)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("map_200x200/compute_and_draw", mapComputeAndDraw, 200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("map_500x500/compute_and_draw", mapComputeAndDraw, 500)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("grid_200x200/solve", gridSolve, studies::Answer::Iteration, 200)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("grid_200x200_balance/solve", gridSolve, studies::Answer::Balance,
                                 200)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // The map's size target under the balance answer: 6.25 times the cases of 200 x 200.
    benchmark::RegisterBenchmark("grid_500x500_balance/solve", gridSolve, studies::Answer::Balance,
                                 500)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
