#include "core/util/ParallelFor.h"

#include "core/util/Dispatcher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace orrery {

namespace {

// Shared with the helper jobs, which may start only after the call has returned: by then every range
// is taken, so they touch nothing but this record.
struct Ranges {
    size_t count = 0;
    size_t chunk = 1;
    size_t total = 0;
    const std::function<void(size_t, size_t)>* body = nullptr;
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    size_t done = 0;

    // Takes and runs ranges until none is left.
    void work() {
        for (size_t range = next++; range < total; range = next++) {
            const size_t begin = range * chunk;
            (*body)(begin, std::min(begin + chunk, count));
            std::lock_guard lock(mutex);
            if (++done == total)
                finished.notify_all();
        }
    }
};

} // namespace

void parallelFor(size_t count, size_t chunk, const std::function<void(size_t begin, size_t end)>& body) {
    if (count == 0)
        return;
    chunk = std::max<size_t>(chunk, 1);
    auto ranges = std::make_shared<Ranges>();
    ranges->count = count;
    ranges->chunk = chunk;
    ranges->total = (count + chunk - 1) / chunk;
    ranges->body = &body;
    const size_t helpers = std::min<size_t>(size_t(std::max(dispatcher.size(), 0)), ranges->total - 1);
    for (size_t i = 0; i < helpers; ++i)
        dispatcher.push([ranges](int) { ranges->work(); });
    ranges->work();
    std::unique_lock lock(ranges->mutex);
    ranges->finished.wait(lock, [&] { return ranges->done == ranges->total; });
}

} // namespace orrery
