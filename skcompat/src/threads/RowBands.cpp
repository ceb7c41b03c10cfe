#include "src/threads/RowBands.h"

#include "src/threads/ThreadPool.h"

#include <algorithm>

namespace skc {

namespace {

// Work (about one unit per pixel) each thread should get: waking a thread on a busy machine, and moving
// what it drew into another core's cache, costs as much as a few hundred thousand units, so small draws
// use few threads, or only the caller.
constexpr int64_t kWorkPerThread = 256 * 1024;
// Bands per thread, so a thread that finishes early picks up another band.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;

int threadsFor(int64_t work) {
    const int64_t wanted = work / kWorkPerThread;
    return static_cast<int>(std::clamp<int64_t>(wanted, 1, ThreadPool::shared().concurrency()));
}

} // namespace

bool shouldSplitRows(int64_t work) {
    return threadsFor(work) > 1;
}

void forEachRowBand(int top, int bottom, int64_t work, FunctionRef<void(int, int)> band) {
    int rows = bottom - top;
    if (rows <= 0) {
        return;
    }
    const int threads = threadsFor(work);
    const int bands = std::min(threads * kBandsPerThread, (rows + kMinBandRows - 1) / kMinBandRows);
    if (threads <= 1 || bands <= 1) {
        band(top, bottom);
        return;
    }
    ThreadPool::shared().run(
        bands,
        [&](int i) {
            int bandTop = top + static_cast<int>(static_cast<int64_t>(rows) * i / bands);
            int bandBottom = top + static_cast<int>(static_cast<int64_t>(rows) * (i + 1) / bands);
            band(bandTop, bandBottom);
        },
        threads);
}

} // namespace skc
