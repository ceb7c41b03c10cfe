#include "src/image/PixelRefs.h"

#include <cstdlib>

namespace skc {
namespace {

class AllocatedPixelRef final : public SkPixelRef {
public:
    AllocatedPixelRef(const SkImageInfo& info, void* pixels, size_t rowBytes)
        : SkPixelRef(info.width(), info.height(), pixels, rowBytes) {}
    ~AllocatedPixelRef() override { std::free(this->pixels()); }
};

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
