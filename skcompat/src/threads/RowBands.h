#pragma once

#include "src/base/FunctionRef.h"

#include <cstdint>

namespace skc {

// Splits rows [top, bottom) into bands run in parallel on the shared pool, on as many threads as the
// work (about one unit per pixel) pays for; small work runs on the caller as one band.
// band(bandTop, bandBottom) must only touch its own rows.
// Whether work of this size is split at all (false when the pool may only use the caller).
bool shouldSplitRows(int64_t work);

void forEachRowBand(int top, int bottom, int64_t work, FunctionRef<void(int, int)> band);

} // namespace skc
