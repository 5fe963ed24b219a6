// A 10,000-point sweep as the user makes one: Compute in the sweep window, then
// the window drawn through, on a shown window of Qt's offscreen platform.
#include "cli/case_row.h"
#include "study/sweep.h"
#include "study/sweep_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>

#include <benchmark/benchmark.h>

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

// Compute and the window's full repaint that follows, timed apart and together, in
// thread CPU time.
void computeAndDraw(benchmark::State& state)
{
    study::SweepWindow window;
    window.setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    window.findChild<QSpinBox*>(QStringLiteral("points"))->setValue(study::maxPoints);
    auto* to = window.findChild<QLineEdit*>(QStringLiteral("to"));
    window.show();
    QApplication::processEvents();
    double compute = 0, draw = 0;
    int run = 0;
    for (auto _ : state) {
        to->setText(QString::fromLatin1(ends[run++ % 2]));
        const double t0 = threadCpuMilliseconds();
        window.compute();
        const double t1 = threadCpuMilliseconds();
        QApplication::processEvents(); // the chart's layout and scene updates
        const QPixmap drawn = window.grab();
        const double t2 = threadCpuMilliseconds();
        benchmark::DoNotOptimize(drawn.cacheKey());
        state.SetIterationTime((t2 - t0) / 1e3);
        compute += t1 - t0;
        draw += t2 - t1;
    }
    if (window.rows().size() != static_cast<std::size_t>(study::maxPoints)
        || !window.rows().back().solved)
        state.SkipWithError("the sweep did not solve its 10,000 cases");
    state.counters["compute_ms"] = benchmark::Counter(compute, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(draw, benchmark::Counter::kAvgIterations);
}

// The cases alone, as the batch solves them: what no window can save.
void solveOnly(benchmark::State& state)
{
    study::SweepCases cases;
    cases.varied = study::Varied::Emissivity;
    cases.points = study::maxPoints;
    cases.fixed = {"25", "0.9", "100"};
    for (auto _ : state) {
        const auto rows = study::solveSweep(cases);
        benchmark::DoNotOptimize(rows.data());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("sweep_10000/compute_and_draw", computeAndDraw)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep_10000/solve_only", solveOnly)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
