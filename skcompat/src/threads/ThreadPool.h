#pragma once

#include "src/base/FunctionRef.h"

#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace skc {

// The drawing code's own workers, for splitting large draws into row bands. The caller of run()
// works on its own tasks too and never waits on a task it could run itself, so concurrent callers
// cannot deadlock each other.
class ThreadPool {
public:
    // The process-wide pool, one worker fewer than the hardware threads.
    static ThreadPool& shared();

    explicit ThreadPool(int workerCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Threads that may work on one run() call, the caller included; at least 1.
    int concurrency() const;
    // Caps the threads used per call (1 runs everything on the caller); for comparisons and
    // benchmarks. Values outside [1, workers + 1] are clamped.
    void setConcurrency(int threads);

    // Calls task(i) for every i in [0, count), spread over at most maxThreads threads (the caller
    // included), and returns when all are done.
    void run(int count, FunctionRef<void(int)> task, int maxThreads = INT_MAX);

private:
    struct Job;
    void workerLoop();

    std::vector<std::thread> fWorkers;
    // Jobs with tasks left to claim (or not yet seen to have none); their callers keep them alive.
    std::vector<Job*> fQueue;
    mutable std::mutex fMutex;
    std::condition_variable fWake;
    std::condition_variable fFinished;
    int fConcurrency = 1;
    bool fStopping = false;
};

} // namespace skc
