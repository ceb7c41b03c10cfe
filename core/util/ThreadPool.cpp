#include "core/util/ThreadPool.h"

namespace ctpl {

void thread_pool::JobQueue::push(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::unique_ptr<thread_pool::Job> thread_pool::JobQueue::pop() {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) {
        return nullptr;
    }
    std::unique_ptr<Job> job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
}

void thread_pool::JobQueue::clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

thread_pool::~thread_pool() {
    shutdown();
}

void thread_pool::resize(int count) {
    if (finishing_) {
        return;
    }
    for (int index = static_cast<int>(workers_.size()); index < count; ++index) {
        workers_.push_back(std::make_unique<std::thread>([this, index] { run(index); }));
    }
}

int thread_pool::size() const {
    return static_cast<int>(workers_.size());
}

void thread_pool::shutdown() {
    if (finishing_.exchange(true)) {
        return;
    }
    {
        std::lock_guard lock(wakeMutex_);
        wake_.notify_all();
    }
    for (auto& worker : workers_) {
        worker->join();
    }
    // Jobs are left only when there never were workers; their futures report a broken promise.
    queue_.clear();
    workers_.clear();
}

void thread_pool::run(int index) {
    for (;;) {
        std::unique_ptr<Job> job = queue_.pop();
        while (job) {
            (*job)(index);
            job.reset();
            job = queue_.pop();
        }
        std::unique_lock lock(wakeMutex_);
        wake_.wait(lock, [&] {
            job = queue_.pop();
            return job != nullptr || finishing_;
        });
        lock.unlock();
        if (!job) {
            return;
        }
        (*job)(index);
        job.reset();
    }
}

} // namespace ctpl
