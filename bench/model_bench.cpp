#include "model/wall.h"

#include <benchmark/benchmark.h>

namespace {

// The whole computation of a press, reported per pass of the iteration. A
// surface refused after it settled ends the press as it does in the window,
// with the abort handed back; its passes come with the abort.
void solveAndBreakDown(benchmark::State& state, model::WallInputs in)
{
    int passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const model::OrAbort<model::WallSolution> s = model::tryFindSurfaceTemperature(in);
        if (!s) {
            passes = s.abort().settled().passes;
            continue;
        }
        benchmark::DoNotOptimize(model::tryComputeHeatFlows(s.value()));
        passes = s.value().passes;
    }
    if (passes == 0) {
        state.SkipWithError("the press ended before the iteration settled");
        return;
    }
    state.counters["passes"] = passes;
    state.counters["per_pass"] = benchmark::Counter(static_cast<double>(state.iterations())
                                                        * passes,
                                                    benchmark::Counter::kIsRate
                                                        | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(solveAndBreakDown, one_pass, model::WallInputs{25, 0.9, 100});
BENCHMARK_CAPTURE(solveAndBreakDown, inside_much_colder, model::WallInputs{0.001, 0.1, -272.9});
// Refused as outside the air-to-inside range after its 2,386 passes.
BENCHMARK_CAPTURE(solveAndBreakDown, hot_2386_passes, model::WallInputs{400, 0.4, 1025});
// Refused after 2 passes: what the abort itself costs beside a short iteration.
BENCHMARK_CAPTURE(solveAndBreakDown, refused_2_passes, model::WallInputs{80, 1, 80});

} // namespace

BENCHMARK_MAIN();
