#include "cli/batch.h"
#include "rows/case_row.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int linesPerRun = 20'000;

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

// The batch path as the program runs it: split, read, solve, format, write to /dev/null.
void batchOnePass(benchmark::State& state, rows::Format format)
{
    const std::string input = onePassInput();
    {
        // json names each field, so a row's pass count is found whatever follows it.
        std::string out;
        cli::Batch check(rows::Format::Json, [&out](std::string_view chunk) {
            out += chunk;
            return true;
        });
        check.feed(input);
        check.finish();
        constexpr std::string_view onePassField = "\"passes\":1,";
        if (check.anyFailed() || check.cases() != linesPerRun
            || out.find(onePassField) == std::string::npos) {
            state.SkipWithError("the input is not all one-pass successes");
            return;
        }
        std::size_t onePass = 0;
        for (std::size_t at = 0; (at = out.find(onePassField, at)) != std::string::npos; ++at)
            ++onePass;
        if (onePass != linesPerRun) {
            state.SkipWithError("a case takes more than one pass");
            return;
        }
    }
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
                                                                * linesPerRun,
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(batchOnePass, csv, rows::Format::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchOnePass, json, rows::Format::Json)->Unit(benchmark::kMillisecond);

// Distinct cases answered at the balance, the wall's resistance and height varying row by row
// when `figures` is set, so each row carries figures of its own.
std::string balanceInput(bool figures)
{
    std::string input = figures ? "ambient,emissivity,inside,R,L\n" : "ambient,emissivity,inside\n";
    char line[96];
    for (int i = 0; i < linesPerRun; ++i) {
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
    const cli::Answer answer{true, {}};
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

} // namespace

BENCHMARK_MAIN();
