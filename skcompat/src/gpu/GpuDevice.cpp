#include "src/gpu/GpuDevice.h"

#include "include/core/SkSurface.h"
#include "src/gpu/GlUploader.h"

namespace skc {

sk_sp<SkSurface> GpuDevice::makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) {
    return SkSurface::MakeRenderTarget(fContext.get(), SkBudgeted::kYes, info, 0, fOrigin, props);
}

void GpuDevice::flush() {
    if (fFramebuffer) {
        GlUploader::Upload(*fContext, fBackStore.pixmap(), *fFramebuffer, fOrigin);
    }
}

} // namespace skc
