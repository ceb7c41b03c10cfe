#include "src/image/PixelRefs.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace skc {
namespace {

class AllocatedPixelRef final : public SkPixelRef {
public:
    AllocatedPixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes)
        : SkPixelRef(info.width(), info.height(), pixels, rowBytes) {}
    ~AllocatedPixelRef() override { std::free(this->pixels()); }
};

// Pixels of frame-sized buffers sit in 2 MB pages where the system offers them: drawing touches rows
// far apart, and with 4 KB pages nearly every row costs a TLB miss.
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kMinLargeBytes = 2 * kLargePage;

class LargePixelRef final : public SkPixelRef {
public:
    LargePixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes, size_t mappedBytes)
        : SkPixelRef(info.width(), info.height(), pixels, rowBytes), fMappedBytes(mappedBytes) {}
    ~LargePixelRef() override { munmap(this->pixels(), fMappedBytes); }

private:
    size_t fMappedBytes;
};

// Zeroed memory of size bytes (rounded up to whole large pages) aligned to a large page; null when
// the system has none to give.
sk_sp<SkPixelRef> allocateLarge(const SkImageInfo& info, size_t rowBytes, size_t size) {
    const size_t length = (size + kLargePage - 1) & ~(kLargePage - 1);
    void* mapped =
        mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    const size_t head = aligned - start;
    if (head != 0) {
        munmap(mapped, head);
    }
    if (head != kLargePage) {
        munmap(reinterpret_cast<void*>(aligned + length), kLargePage - head);
    }
    void* pixels = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without large pages the memory works as well. A last page less than half used
    // stays in small pages, so rounding up costs at most half a large page.
    const size_t advised = (size + kLargePage / 2) & ~(kLargePage - 1);
    madvise(pixels, advised, MADV_HUGEPAGE);
#endif
    return sk_sp<SkPixelRef>(new LargePixelRef(info, pixels, rowBytes, length));
}

class WrappedPixelRef final : public SkPixelRef {
public:
    WrappedPixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes,
                    void (*releaseProc)(void* addr, void* context), void* context)
        : SkPixelRef(info.width(), info.height(), pixels, rowBytes), fReleaseProc(releaseProc),
          fContext(context) {}
    ~WrappedPixelRef() override {
        if (fReleaseProc) {
            fReleaseProc(this->pixels(), fContext);
        }
    }

private:
    void (*fReleaseProc)(void* addr, void* context);
    void* fContext;
};

} // namespace

sk_sp<SkPixelRef> allocatePixelRef(const SkImageInfo& info, size_t rowBytes) {
    size_t size = info.computeByteSize(rowBytes);
    if (SkImageInfo::ByteSizeOverflowed(size)) {
        return nullptr;
    }
    if (size >= kMinLargeBytes) {
        return allocateLarge(info, rowBytes, size);
    }
    void* pixels = std::calloc(size ? size : 1, 1);
    if (!pixels) {
        return nullptr;
    }
    return sk_sp<SkPixelRef>(new AllocatedPixelRef(info, pixels, rowBytes));
}

sk_sp<SkPixelRef> wrapPixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes,
                               void (*releaseProc)(void* addr, void* context), void* context) {
    return sk_sp<SkPixelRef>(new WrappedPixelRef(info, pixels, rowBytes, releaseProc, context));
}

} // namespace skc
