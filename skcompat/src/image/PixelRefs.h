#pragma once

#include "include/core/SkImageInfo.h"
#include "include/core/SkPixelRef.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>

namespace skc {

// Zeroed pixel memory for info at rowBytes; null when the size overflows or allocation fails.
sk_sp<SkPixelRef> allocatePixelRef(const SkImageInfo& info, size_t rowBytes);

// The caller's pixels; releaseProc (if any) runs when the last reference goes.
sk_sp<SkPixelRef> wrapPixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes,
                               void (*releaseProc)(void* addr, void* context), void* context);

} // namespace skc
