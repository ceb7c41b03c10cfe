#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkSize.h"
#include "include/core/SkTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Shared pixel memory of bitmaps: an address and row bytes; subclasses decide how the memory is released.
class SK_API SkPixelRef : public SkRefCnt {
public:
    SkPixelRef(int width, int height, void* addr, size_t rowBytes);
    ~SkPixelRef() override;

    SkISize dimensions() const { return fDimensions; }
    int width() const { return fDimensions.width(); }
    int height() const { return fDimensions.height(); }
    void* pixels() const { return fPixels; }
    size_t rowBytes() const { return fRowBytes; }

    // Changes whenever the pixels are said to have changed; never 0.
    uint32_t getGenerationID() const;
    void notifyPixelsChanged();

    bool isImmutable() const { return fImmutable.load(std::memory_order_acquire); }
    // Once immutable, always immutable.
    void setImmutable() { fImmutable.store(true, std::memory_order_release); }

private:
    SkISize fDimensions;
    void* fPixels;
    size_t fRowBytes;
    mutable std::atomic<uint32_t> fGenerationID{0};
    std::atomic<bool> fImmutable{false};
};
