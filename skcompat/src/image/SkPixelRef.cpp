#include "include/core/SkPixelRef.h"

namespace {

uint32_t nextGenerationID() {
    static std::atomic<uint32_t> next{1};
    uint32_t id;
    do {
        id = next.fetch_add(1, std::memory_order_relaxed);
    } while (id == 0);
    return id;
}

} // namespace

SkPixelRef::SkPixelRef(int width, int height, void* addr, size_t rowBytes)
    : fDimensions{width, height}, fPixels(addr), fRowBytes(rowBytes) {}

SkPixelRef::~SkPixelRef() = default;

uint32_t SkPixelRef::getGenerationID() const {
    uint32_t id = fGenerationID.load(std::memory_order_acquire);
    if (id == 0) {
        uint32_t fresh = nextGenerationID();
        if (fGenerationID.compare_exchange_strong(id, fresh, std::memory_order_acq_rel)) {
            id = fresh;
        }
    }
    return id;
}

void SkPixelRef::notifyPixelsChanged() {
    fGenerationID.store(0, std::memory_order_release);
}
