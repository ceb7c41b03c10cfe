#include "src/threads/ThreadPool.h"

#include <algorithm>
#include <atomic>

namespace skc {

// One run() call, on its caller's stack. Workers that take part are counted so the caller returns only
// once none of them can touch it again.
struct ThreadPool::Job {
    FunctionRef<void(int)> task;
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    int workers = 0; // guarded by the pool's mutex

    Job(FunctionRef<void(int)> t, int n) : task(t), count(n) {}

    // Runs tasks until none is left to claim.
    void work() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            task(i);
            done.fetch_add(1);
        }
    }
    bool exhausted() const { return next.load() >= count; }
};

ThreadPool& ThreadPool::shared() {
    static ThreadPool pool(std::max(0, static_cast<int>(std::thread::hardware_concurrency()) - 1));
    return pool;
}

ThreadPool::ThreadPool(int workerCount) {
    workerCount = std::max(0, workerCount);
    fConcurrency = workerCount + 1;
    fWorkers.reserve(workerCount);
    for (int i = 0; i < workerCount; ++i) {
        fWorkers.emplace_back([this] { this->workerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(fMutex);
        fStopping = true;
    }
    fWake.notify_all();
    for (std::thread& worker : fWorkers) {
        worker.join();
    }
}

int ThreadPool::concurrency() const {
    std::lock_guard lock(fMutex);
    return fConcurrency;
}

void ThreadPool::setConcurrency(int threads) {
    std::lock_guard lock(fMutex);
    fConcurrency = std::clamp(threads, 1, static_cast<int>(fWorkers.size()) + 1);
}

void ThreadPool::run(int count, FunctionRef<void(int)> task, int maxThreads) {
    if (count <= 0) {
        return;
    }
    int helpers = std::min({this->concurrency(), count, maxThreads}) - 1;
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    Job job(task, count);
    {
        std::lock_guard lock(fMutex);
        fQueue.push_back(&job);
    }
    for (int i = 0; i < helpers; ++i) {
        fWake.notify_one();
    }
    job.work();
    std::unique_lock lock(fMutex);
    fQueue.erase(std::remove(fQueue.begin(), fQueue.end(), &job), fQueue.end());
    fFinished.wait(lock, [&] { return job.done.load() == count && job.workers == 0; });
}

void ThreadPool::workerLoop() {
    std::unique_lock lock(fMutex);
    while (true) {
        fWake.wait(lock, [this] { return fStopping || !fQueue.empty(); });
        if (fStopping) {
            return;
        }
        Job* job = fQueue.front();
        if (job->exhausted()) {
            // Every task is claimed; whoever claimed them finishes them.
            fQueue.erase(fQueue.begin());
            continue;
        }
        ++job->workers;
        lock.unlock();
        job->work();
        lock.lock();
        --job->workers;
        fFinished.notify_all();
    }
}

} // namespace skc
