#include "cli/batch.h"
#include "cli/find.h"
#include "rows/case_row.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int linesPerRun = 20'000;
constexpr int buildingCases = 1'000'000;
constexpr int findTargets = 10'000;

// Distinct one-pass cases, so no row is a copy of the one before it.
std::string onePassInput()
{
    std::string input = "ambient,emissivity,inside\n";
    char line[64];
    for (int i = 0; i < linesPerRun; ++i) {
        std::snprintf(line, sizeof line, "%d.%d,0.%d,%d.%02d\n", 20 + i % 10, i % 7, 5 + i % 5,
                      90 + i % 20, i % 100);
        input += line;
    }
    return input;
}

// A building's wall: painted or plastered (emissivity 0.80 to 0.95), rooms at 18 to 24 °C,
// the air outside at -25 to 35 °C. Every third case has the air below 0 °C, where no
// convection correlation applies and the case is refused; the others take one or two passes.
void buildingLine(std::string& input, int i)
{
    char line[64];
    const int tenths = i % 3 == 2 ? -(1 + (i * 7) % 250) : 5 + (i * 13) % 345;
    std::snprintf(line, sizeof line, "%s%d.%d,0.%02d,%d.%d\n", tenths < 0 ? "-" : "",
                  (tenths < 0 ? -tenths : tenths) / 10, (tenths < 0 ? -tenths : tenths) % 10,
                  80 + i % 16, 18 + (i * 11) % 61 / 10, (i * 11) % 61 % 10);
    input += line;
}

std::string buildingInput(int cases, bool refusedOnly)
{
    std::string input = "ambient,emissivity,inside\n";
    input.reserve(static_cast<std::size_t>(cases) * 20);
    for (int i = 0; i < cases; ++i)
        buildingLine(input, refusedOnly ? 3 * i + 2 : i);
    return input;
}

// How the input's cases end: none of them refused, or every one refused for the same reason,
// or a third of them, the rest solved. The batch's own reading and solving decide it.
struct Outcome {
    int cases = 0;
    int refused = 0;
    int onePass = 0;
    bool otherReason = false;
};

Outcome outcomeOf(std::string_view input)
{
    Outcome outcome;
    std::size_t at = input.find('\n') + 1;
    rows::CaseRow row;
    while (at < input.size()) {
        const std::size_t end = input.find('\n', at);
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        const std::size_t c1 = line.find(',');
        const std::size_t c2 = line.find(',', c1 + 1);
        rows::solveRow(row, line.substr(0, c1), line.substr(c1 + 1, c2 - c1 - 1),
                       line.substr(c2 + 1));
        ++outcome.cases;
        if (row.solved) {
            outcome.onePass += row.passes == 1;
        } else {
            ++outcome.refused;
            outcome.otherReason = outcome.otherReason
                                  || row.reason != model::AbortReason::NoConvectionCorrelation;
        }
    }
    return outcome;
}

// The batch path as the program runs it: split, read, solve, format, write to /dev/null.
void runBatch(benchmark::State& state, const std::string& input, int cases, rows::Format format)
{
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        cli::Batch batch(format, [sink](std::string_view chunk) {
            return ::write(sink, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
        });
        batch.feed(input);
        batch.finish();
        benchmark::DoNotOptimize(batch.cases());
    }
    ::close(sink);
    state.counters["cases_per_second"] = benchmark::Counter(static_cast<double>(state.iterations())
                                                                * cases,
                                                            benchmark::Counter::kIsRate);
}

void batchOnePass(benchmark::State& state, rows::Format format)
{
    const std::string input = onePassInput();
    const Outcome outcome = outcomeOf(input);
    if (outcome.cases != linesPerRun || outcome.onePass != linesPerRun) {
        state.SkipWithError("the input is not all one-pass successes");
        return;
    }
    runBatch(state, input, linesPerRun, format);
}

// As many cases as batchOnePass, every one refused after its single pass.
void batchRefused(benchmark::State& state, rows::Format format)
{
    const std::string input = buildingInput(linesPerRun, true);
    const Outcome outcome = outcomeOf(input);
    if (outcome.cases != linesPerRun || outcome.refused != linesPerRun || outcome.otherReason) {
        state.SkipWithError("the input is not all refused for want of a correlation");
        return;
    }
    runBatch(state, input, linesPerRun, format);
}

void batchBuildingMix(benchmark::State& state, rows::Format format)
{
    static const std::string input = buildingInput(buildingCases, false);
    static const Outcome outcome = outcomeOf(input);
    if (outcome.cases != buildingCases || outcome.refused != buildingCases / 3
        || outcome.otherReason) {
        state.SkipWithError("the mix is not a third refused for want of a correlation");
        return;
    }
    runBatch(state, input, buildingCases, format);
}

BENCHMARK_CAPTURE(batchOnePass, csv, rows::Format::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchOnePass, json, rows::Format::Json)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchRefused, csv, rows::Format::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchBuildingMix, csv, rows::Format::Csv)->Unit(benchmark::kMillisecond);

// Distinct cases answered at the balance, the wall's resistance and height varying row by row
// when `figures` is set, so each row carries figures of its own.
std::string balanceInput(bool figures, int lines = linesPerRun)
{
    std::string input = figures ? "ambient,emissivity,inside,R,L\n" : "ambient,emissivity,inside\n";
    char line[96];
    for (int i = 0; i < lines; ++i) {
        if (figures)
            std::snprintf(line, sizeof line, "%d.%d,0.%d,%d.%02d,%d.%d,%d.%d\n", i % 40 - 10, i % 7,
                          5 + i % 5, 30 + i % 90, i % 100, i % 4, 1 + i % 9, 1 + i % 3, i % 10);
        else
            std::snprintf(line, sizeof line, "%d.%d,0.%d,%d.%02d\n", i % 40 - 10, i % 7, 5 + i % 5,
                          30 + i % 90, i % 100);
        input += line;
    }
    return input;
}

// The batch path under --answer balance: split, read, find every closing, format, write.
void batchBalance(benchmark::State& state, rows::Format format, bool figures)
{
    const std::string input = balanceInput(figures);
    cli::Answer answer;
    answer.balance = true;
    {
        cli::Batch check(
            format, [](std::string_view) { return true; }, answer);
        check.feed(input);
        check.finish();
        if (check.anyFailed() || check.cases() != linesPerRun) {
            state.SkipWithError("a case has no balance answer");
            return;
        }
    }
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        cli::Batch batch(
            format,
            [sink](std::string_view chunk) {
                return ::write(sink, chunk.data(), chunk.size())
                       == static_cast<ssize_t>(chunk.size());
            },
            answer);
        batch.feed(input);
        batch.finish();
        benchmark::DoNotOptimize(batch.cases());
    }
    ::close(sink);
    state.counters["cases_per_second"] = benchmark::Counter(static_cast<double>(state.iterations())
                                                                * linesPerRun,
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(batchBalance, csv, rows::Format::Csv, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchBalance, csv_figures, rows::Format::Csv, true)
    ->Unit(benchmark::kMillisecond);

// Distinct targets for the surface, each met by one inside between the air and 1000 °C: the air
// at -10 to 29.6 °C, emissivity 0.5 to 0.9, the surface 2 to 61.99 °C above the air.
std::string targetInput()
{
    std::string input = "ambient,emissivity,Ts_out\n";
    char line[64];
    for (int i = 0; i < findTargets; ++i) {
        const int ambient = i % 40 - 10;
        std::snprintf(line, sizeof line, "%d.%d,0.%d,%d.%02d\n", ambient, i % 7, 5 + i % 5,
                      ambient + 2 + i % 60, i % 100);
        input += line;
    }
    return input;
}

// --find inside over a batch of 10,000 targets: read, search each one's range, write its rows.
void findTargetsBatch(benchmark::State& state)
{
    const std::string input = targetInput();
    studies::FindRequest request;
    request.unknown = model::Unknown::inside;
    {
        std::string out;
        const cli::FindBatch check = cli::appendFindBatch(out, request, input, rows::Format::Csv);
        // A few targets lie in the leap the surface makes where the correlations meet.
        if (!check.refusal.empty() || check.cases != findTargets
            || check.failed * 100 > findTargets) {
            state.SkipWithError("more than 1% of the targets have no inside that meets them");
            return;
        }
    }
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::string out;
    for (auto _ : state) {
        out.clear();
        const cli::FindBatch batch = cli::appendFindBatch(out, request, input, rows::Format::Csv);
        benchmark::DoNotOptimize(::write(sink, out.data(), out.size()));
        benchmark::DoNotOptimize(batch.cases);
    }
    ::close(sink);
    // Named as the other benchmarks name theirs: a CSV report takes one set of counters.
    state.counters["cases_per_second"] = benchmark::Counter(static_cast<double>(state.iterations())
                                                                * findTargets,
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK(findTargetsBatch)->Unit(benchmark::kMillisecond);
constexpr int toleranceCases = 100'000;

// 100,000 distinct cases under the balance answer, plain or with ± 0.5 °C on the air, 0.05 on
// the emissivity and 1 °C on the inside: each figure's uncertainty and, with `interval`, its
// least and greatest over the box.
void batchTolerance(benchmark::State& state, bool tolerating, bool interval)
{
    const std::string input = balanceInput(false, toleranceCases);
    cli::Answer answer;
    answer.balance = true;
    if (tolerating) {
        model::Tolerances& t = answer.tolerances.emplace();
        t[static_cast<std::size_t>(model::Varied::Ambient)] = 0.5;
        t[static_cast<std::size_t>(model::Varied::Emissivity)] = 0.05;
        t[static_cast<std::size_t>(model::Varied::Inside)] = 1;
        answer.interval = interval;
    }
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::uint64_t failed = 0;
    for (auto _ : state) {
        cli::Batch batch(
            rows::Format::Csv,
            [sink](std::string_view chunk) {
                return ::write(sink, chunk.data(), chunk.size())
                       == static_cast<ssize_t>(chunk.size());
            },
            answer);
        batch.feed(input);
        batch.finish();
        failed += batch.failed();
        benchmark::DoNotOptimize(batch.cases());
    }
    ::close(sink);
    if (failed != 0)
        state.SkipWithError("a case has no balance answer");
    state.counters["cases_per_second"] = benchmark::Counter(static_cast<double>(state.iterations())
                                                                * toleranceCases,
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(batchTolerance, plain, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchTolerance, uncertainty, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchTolerance, interval, true, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
