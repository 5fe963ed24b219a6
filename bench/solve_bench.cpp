// The SOLVE action as a user triggers it: the three entries set, button1
// clicked, on a shown window of Qt's offscreen platform.
#include "app/main_window.h"
#include "model/solve_case.h"
#include "results/status_line.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using model::AbortReason;

struct Press {
    const char* name;
    std::array<const char*, 3> entries;
    std::optional<AbortReason> failure; // none: the press succeeds
};

const Press success{"success", {"25", "0.9", "100"}, std::nullopt};
// A second success whose every shown value differs from the first.
const Press otherSuccess{"success_other", {"20", "0.5", "80"}, std::nullopt};
const Press failures[] = {
    {"not_a_number", {"25", "abc", "100"}, AbortReason::EntryNotANumber},
    {"not_finite", {"25", "0.9", "1e999"}, AbortReason::EntryNotFinite},
    {"film_temperature_zero", {"-182", "0.9", "20"}, AbortReason::FilmTemperatureZero},
    {"assumed_temperature_zero", {"-136.5", "0.9", "20"}, AbortReason::AssumedTemperatureZero},
    {"square_too_large", {"1e154", "0.9", "20"}, AbortReason::SquareTooLarge},
    {"no_convection_correlation", {"0", "0.9", "100"}, AbortReason::NoConvectionCorrelation},
    {"did_not_settle", {"250", "0.9", "550"}, AbortReason::DidNotSettle},
    {"below_absolute_zero", {"300", "0.9", "310"}, AbortReason::BelowAbsoluteZero},
    {"surface_out_of_range", {"80", "1", "80"}, AbortReason::SurfaceOutOfRange},
};
constexpr int failureKinds = static_cast<int>(std::size(failures));

// What the model says about a press's entries, so a case cannot time the wrong path.
std::optional<AbortReason> modelOutcome(const Press& press)
{
    const model::SolvedCase solved = model::solveCase(press.entries[0], press.entries[1],
                                                      press.entries[2]);
    return solved.abort ? std::optional(solved.abort->reason()) : std::nullopt;
}

// Standard output and error go to /dev/null while it lives: every press writes a line.
class QuietStreams {
public:
    QuietStreams()
    {
        sink_.open("/dev/null", std::ios::out);
        out_ = std::cout.rdbuf(&sink_);
        err_ = std::cerr.rdbuf(&sink_);
    }
    ~QuietStreams()
    {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }

private:
    std::filebuf sink_;
    std::streambuf* out_;
    std::streambuf* err_;
};

// The window as the program shows it, with handles on what a press touches.
class Window {
public:
    Window() : ui_(app::buildMainWindow())
    {
        ui_.window->show();
        QApplication::processEvents();
    }

    // The press itself: type the three entries, click SOLVE.
    void press(const Press& p)
    {
        for (int i = 0; i < 3; ++i)
            ui_.entries[i]->setText(QString::fromLatin1(p.entries[i]));
        ui_.solve->click();
    }

    // What the event loop does before the next press: chiefly the repaint.
    static void settle() { QApplication::processEvents(); }

    bool showsFailure() const { return ui_.statusLine->line() != nullptr; }
    qsizetype children() const { return ui_.window->children().size(); }

private:
    app::MainWindowUi ui_;
};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// CPU time of this thread, which does all the widget and paint work: unlike wall
// time it leaves out the time other processes on a busy machine take from it.
double threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Presses taken in turn, over and over; the time is the press, the repaint a
// counter beside it.
void solvePresses(benchmark::State& state, std::vector<Press> cycle)
{
    for (const Press& press : cycle)
        if (modelOutcome(press) != press.failure) {
            state.SkipWithError("the entries do not give the outcome this case is named for");
            return;
        }
    const QuietStreams quiet;
    Window window;
    for (const Press& press : cycle) {
        window.press(press);
        Window::settle();
        if (window.showsFailure() != press.failure.has_value()) {
            state.SkipWithError("the window does not show the outcome this case is named for");
            return;
        }
    }
    double repaint = 0;
    size_t next = 0;
    for (auto _ : state) {
        const Press& press = cycle[next++ % cycle.size()];
        const auto t0 = Clock::now();
        window.press(press);
        const auto t1 = Clock::now();
        Window::settle();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t1 - t0));
        repaint += seconds(t2 - t1);
    }
    state.counters["repaint_us"] = benchmark::Counter(repaint * 1e6,
                                                      benchmark::Counter::kAvgIterations);
}

// The least any Qt program pays for what a success press does: as many bare
// labels as a success draws, replaced with new text each time, on a shown
// window of the same size; timed like a press, the repaint apart.
void labelFloor(benchmark::State& state)
{
    constexpr int labels = 41;
    QWidget window;
    window.resize(1290, 750);
    window.show();
    QApplication::processEvents();
    std::vector<QLabel*> shown;
    double repaint = 0;
    bool odd = false;
    for (auto _ : state) {
        const QString text = QString::number((odd = !odd) ? 74.91 : 66.35);
        const auto t0 = Clock::now();
        qDeleteAll(shown);
        shown.clear();
        for (int i = 0; i < labels; ++i) {
            auto* label = new QLabel(text, &window);
            label->move(40 + i % 7 * 180, 430 + i / 7 * 40);
            label->adjustSize();
            label->show();
            shown.push_back(label);
        }
        const auto t1 = Clock::now();
        Window::settle();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t1 - t0));
        repaint += seconds(t2 - t1);
    }
    qDeleteAll(shown);
    state.counters["repaint_us"] = benchmark::Counter(repaint * 1e6,
                                                      benchmark::Counter::kAvgIterations);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The presses of one 100-press stretch, in thread CPU time, successes and
// failures apart.
struct Stretch {
    std::vector<double> us[2];
    void add(bool ok, double t) { us[ok].push_back(t); }
    double median(bool ok) const { return ::median(us[ok]); }
};

// Odd presses succeed, even ones cycle through the failure kinds in a 100-press
// pattern, so presses 1..100 and 9,901..10,000 are the same sequence.
constexpr int stretch = 100;
const Press& nthPress(int n)
{
    return n % 2 ? success : failures[((n - 1) % stretch / 2) % failureKinds];
}

// One press and its repaint, in thread CPU time.
double timedPress(Window& w, int n)
{
    const double t0 = threadCpuMicroseconds();
    w.press(nthPress(n));
    Window::settle();
    return threadCpuMicroseconds() - t0;
}

// 10,000 presses on one window. Its last 100 are interleaved, press for press,
// with the first 100 of a fresh window, so both see the same machine; its own
// first 100, taken seconds earlier, are kept for comparison.
void tenThousandPresses(benchmark::State& state)
{
    constexpr int presses = 10'000;
    const QuietStreams quiet;
    for (auto _ : state) {
        Window aged;
        Stretch agedFirst, agedLast, fresh;
        qsizetype childrenEarly = 0;
        for (int n = 1; n <= presses - stretch; ++n) {
            const double t = timedPress(aged, n);
            if (n <= stretch)
                agedFirst.add(n % 2, t);
            if (n == stretch)
                childrenEarly = aged.children();
        }
        Window newWindow;
        for (int k = 1; k <= stretch; ++k) {
            const int n = presses - stretch + k;
            // Which window goes first swaps every pair, so neither always follows the other.
            if ((k / 2) % 2) {
                fresh.add(k % 2, timedPress(newWindow, k));
                agedLast.add(n % 2, timedPress(aged, n));
            } else {
                agedLast.add(n % 2, timedPress(aged, n));
                fresh.add(k % 2, timedPress(newWindow, k));
            }
        }
        for (const bool ok : {true, false}) {
            const std::string outcome = ok ? "success" : "failure";
            state.counters["first_" + outcome + "_us"] = fresh.median(ok);
            state.counters["last_" + outcome + "_us"] = agedLast.median(ok);
            state.counters[outcome + "_ratio"] = agedLast.median(ok) / fresh.median(ok);
            state.counters[outcome + "_ratio_to_own_first"] = agedLast.median(ok)
                                                              / agedFirst.median(ok);
        }
        state.counters["children_growth"] = static_cast<double>(aged.children() - childrenEarly);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const auto perPress = [](const std::string& name, std::vector<Press> cycle) {
        benchmark::RegisterBenchmark(("solve_press/" + name).c_str(), solvePresses,
                                     std::move(cycle))
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    // The same entries every press, as asked; then new values every press, so
    // no press can be answered by leaving the last one's results on screen.
    perPress(success.name, {success});
    perPress("success_new_values", {success, otherSuccess});
    for (const Press& p : failures)
        perPress(p.name, {p});
    benchmark::RegisterBenchmark("solve_press/floor_41_bare_labels", labelFloor)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("solve_10000_presses", tenThousandPresses)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
