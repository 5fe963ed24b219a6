#include "model/wall.h"

#include <benchmark/benchmark.h>

namespace {

// The whole computation of a press, reported per pass of the iteration.
void solveAndBreakDown(benchmark::State& state, model::WallInputs in)
{
    int passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const model::WallSolution s = model::findSurfaceTemperature(in);
        benchmark::DoNotOptimize(model::computeHeatFlows(s));
        passes = s.passes;
    }
    state.counters["passes"] = passes;
    state.counters["per_pass"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * passes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(solveAndBreakDown, one_pass, model::WallInputs{25, 0.9, 100});
BENCHMARK_CAPTURE(solveAndBreakDown, inside_much_colder, model::WallInputs{0.001, 0.1, -272.9});
BENCHMARK_CAPTURE(solveAndBreakDown, hot_2386_passes, model::WallInputs{400, 0.4, 1025});

} // namespace

BENCHMARK_MAIN();
