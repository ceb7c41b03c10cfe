#include "src/threads/RowBands.h"

#include "src/threads/ThreadPool.h"

#include <algorithm>

namespace skc {

namespace {

// Below this many pixels a draw costs less than waking the workers.
constexpr int64_t kMinParallelWork = 128 * 1024;
// Bands per thread, so a thread that finishes early picks up another band.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;

} // namespace

bool shouldSplitRows(int64_t work) {
    return work >= kMinParallelWork && ThreadPool::shared().concurrency() > 1;
}

void forEachRowBand(int top, int bottom, int64_t work, FunctionRef<void(int, int)> band) {
    int rows = bottom - top;
    if (rows <= 0) {
        return;
    }
    ThreadPool& pool = ThreadPool::shared();
    int threads = shouldSplitRows(work) ? pool.concurrency() : 1;
    int bands = std::min(threads * kBandsPerThread, (rows + kMinBandRows - 1) / kMinBandRows);
    if (threads <= 1 || bands <= 1) {
        band(top, bottom);
        return;
    }
    pool.run(bands, [&](int i) {
        int bandTop = top + static_cast<int>(static_cast<int64_t>(rows) * i / bands);
        int bandBottom = top + static_cast<int>(static_cast<int64_t>(rows) * (i + 1) / bands);
        band(bandTop, bandBottom);
    });
}

} // namespace skc
