#pragma once

#include "studies/sweep.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace sweep {

// A compute that runs longer than this shows its progress and a Cancel button.
inline constexpr int quietMilliseconds = 200;

// What a panel asks of the compute it runs, whatever the compute makes.
class RunningCompute {
public:
    virtual ~RunningCompute() = default;
    // Stops the compute that runs and waits for its thread: the cases it had done, or 0 when
    // none was running.
    virtual int stop() = 0;
    virtual bool running() const = 0;
    // The cases done so far, and the milliseconds since the start.
    virtual int casesDone() const = 0;
    virtual qint64 elapsed() const = 0;
};

// One compute off the window's thread: its `Result` made on a thread of its own, then handed
// to the window's thread; a thread that cannot be started hands it a Result whose `fault` says
// so. Stopping it, or starting another, drops the one that runs: its result
// never arrives.
template <typename Result>
class ComputeJob : public RunningCompute {
public:
    ComputeJob() = default;
    ComputeJob(const ComputeJob&) = delete;
    ComputeJob& operator=(const ComputeJob&) = delete;
    ~ComputeJob() override { stop(); } // no thread outlives what it writes

    // Runs `work` with the progress it reports and heeds, then `done` with what it made, on
    // `owner`'s thread. A compute that runs is stopped first.
    void start(QObject* owner, std::function<Result(studies::SweepProgress&)> work,
               std::function<void(Result)> done)
    {
        stop();
        auto run = std::make_unique<Run>();
        run->generation = ++generation_;
        run->done = std::move(done);
        run->clock.start();
        Run* running = run.get();
        try {
            run->thread = studies::startThread([this, owner, running, work = std::move(work)] {
                running->result = work(running->progress);
                post(owner, running->generation);
            });
        } catch (const std::system_error&) {
            // No thread to compute on: the compute ends at once, saying so.
            run->result.fault = studies::ComputeFault::NoThread;
            post(owner, run->generation);
        }
        run_ = std::move(run);
    }

    int stop() override
    {
        if (!run_)
            return 0;
        run_->progress.cancel = true;
        if (run_->thread.joinable())
            run_->thread.join();
        const int done = run_->progress.done.load();
        run_.reset();
        return done;
    }

    bool running() const override { return run_ != nullptr; }
    int casesDone() const override
    {
        return run_ ? run_->progress.done.load(std::memory_order_relaxed) : 0;
    }
    qint64 elapsed() const override { return run_ ? run_->clock.elapsed() : 0; }

private:
    struct Run {
        studies::SweepProgress progress;
        Result result{};
        std::function<void(Result)> done;
        std::jthread thread;
        QElapsedTimer clock;
        int generation = 0;
    };

    // Posted to the owner's thread; a compute stopped or replaced meanwhile is ignored.
    void post(QObject* owner, int generation)
    {
        QMetaObject::invokeMethod(
            owner, [this, generation] { finish(generation); }, Qt::QueuedConnection);
    }

    void finish(int generation)
    {
        if (!run_ || run_->generation != generation)
            return;
        if (run_->thread.joinable())
            run_->thread.join();
        const std::unique_ptr<Run> run = std::move(run_);
        run->done(std::move(run->result));
    }

    std::unique_ptr<Run> run_;
    int generation_ = 0;
};

} // namespace sweep
