#pragma once

#include <cstddef>
#include <functional>

namespace orrery {

// Runs body over [0, count) in ranges of at most chunk indices, on the process-wide worker pool with
// the calling thread taking ranges too, and returns when every range is done. Ranges may run in any
// order and at once, so body must only touch what its own range owns. Without pool workers everything
// runs on the calling thread; a caller that is itself a pool worker never waits on queued jobs.
void parallelFor(size_t count, size_t chunk, const std::function<void(size_t begin, size_t end)>& body);

} // namespace orrery
