#pragma once

#include "include/gpu/GrDirectContext.h"
#include "include/gpu/GrTypes.h"
#include "include/gpu/gl/GrGLTypes.h"
#include "src/canvas/RasterDevice.h"

#include <optional>

namespace skc {

// A GPU surface's device: draws into the CPU back store with the raster code; flushing copies the
// back store into the framebuffer the surface wraps, if any. Surfaces made from its canvas are GPU
// surfaces of the same context.
class GpuDevice final : public RasterDevice {
public:
    GpuDevice(const SkBitmap& backStore, sk_sp<GrDirectContext> context,
              std::optional<GrGLFramebufferInfo> framebuffer, GrSurfaceOrigin origin)
        : RasterDevice(backStore), fBackStore(backStore), fContext(std::move(context)),
          fFramebuffer(framebuffer), fOrigin(origin) {}

    sk_sp<SkSurface> makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) override;
    void flush() override;

private:
    SkBitmap fBackStore;
    sk_sp<GrDirectContext> fContext;
    std::optional<GrGLFramebufferInfo> fFramebuffer;
    GrSurfaceOrigin fOrigin;
};

} // namespace skc
