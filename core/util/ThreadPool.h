#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace ctpl {

// A fixed set of worker threads taking jobs first in, first out; each job is told the index of
// the worker that runs it, so that per-worker resources (video readers) can be kept.
class thread_pool {
public:
    using Job = std::function<void(int)>;

    thread_pool() = default;
    // Runs every queued job, then joins the workers.
    ~thread_pool();
    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;

    // Starts workers up to `count`; running workers stay. Nothing once the pool is finishing.
    void resize(int count);
    int size() const;

    // Drains the queue, ends and joins the workers. Owners of state that queued jobs touch call it
    // before that state goes away; later calls and the destructor then do nothing.
    void shutdown();

    // The job's result, or what it throws, reaches the caller only through the future.
    template <typename F> auto push(F&& job) -> std::future<std::invoke_result_t<F, int>> {
        using R = std::invoke_result_t<F, int>;
        auto task = std::make_shared<std::packaged_task<R(int)>>(std::forward<F>(job));
        queue_.push(std::make_unique<Job>([task](int worker) { (*task)(worker); }));
        std::lock_guard lock(wakeMutex_);
        wake_.notify_one();
        return task->get_future();
    }

private:
    class JobQueue {
    public:
        void push(std::unique_ptr<Job> job);
        std::unique_ptr<Job> pop();
        void clear();

    private:
        std::mutex mutex_;
        std::deque<std::unique_ptr<Job>> jobs_;
    };

    void run(int index);

    std::vector<std::unique_ptr<std::thread>> workers_;
    JobQueue queue_;
    std::atomic<bool> finishing_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
};

} // namespace ctpl
