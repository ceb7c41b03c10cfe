#include "include/core/SkSurface.h"

#include "include/core/SkBitmap.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "src/gpu/GpuDevice.h"

#include <GL/glew.h>

namespace {

// The direct context behind a recording context, when it can still draw.
GrDirectContext* usableContext(GrRecordingContext* context) {
    auto* direct = static_cast<GrDirectContext*>(context);
    return direct && !direct->abandoned() ? direct : nullptr;
}

std::unique_ptr<SkBitmap> backStore(const SkImageInfo& info) {
    auto bitmap = std::make_unique<SkBitmap>();
    if (!bitmap->tryAllocPixels(info)) {
        return nullptr;
    }
    bitmap->eraseColor(SK_ColorTRANSPARENT);
    return bitmap;
}

} // namespace

sk_sp<SkSurface> SkSurface::MakeFromBackendRenderTarget(GrRecordingContext* context,
                                                        const GrBackendRenderTarget& target,
                                                        GrSurfaceOrigin origin, SkColorType colorType,
                                                        sk_sp<SkColorSpace> colorSpace, const SkSurfaceProps*,
                                                        RenderTargetReleaseProc releaseProc,
                                                        ReleaseContext releaseContext) {
    GrDirectContext* direct = usableContext(context);
    GrGLFramebufferInfo framebuffer;
    std::unique_ptr<SkBitmap> bitmap;
    if (direct && target.getGLFramebufferInfo(&framebuffer) && framebuffer.fFormat == GL_RGBA8 &&
        colorType == kRGBA_8888_SkColorType &&
        (origin == kTopLeft_GrSurfaceOrigin || origin == kBottomLeft_GrSurfaceOrigin)) {
        bitmap = backStore(SkImageInfo::Make(target.width(), target.height(), colorType, kPremul_SkAlphaType,
                                             std::move(colorSpace)));
    }
    if (!bitmap) {
        if (releaseProc) {
            releaseProc(releaseContext);
        }
        return nullptr;
    }
    auto device = std::make_unique<skc::GpuDevice>(*bitmap, sk_ref_sp(direct), framebuffer, origin);
    return sk_sp<SkSurface>(
        new SkSurface(std::move(bitmap), sk_ref_sp(context), std::move(device), releaseProc, releaseContext));
}

sk_sp<SkSurface> SkSurface::MakeRenderTarget(GrRecordingContext* context, SkBudgeted, const SkImageInfo& info,
                                             int, GrSurfaceOrigin origin, const SkSurfaceProps*, bool) {
    GrDirectContext* direct = usableContext(context);
    bool format = info.colorType() == kRGBA_8888_SkColorType || info.colorType() == kBGRA_8888_SkColorType;
    bool alpha = info.alphaType() == kPremul_SkAlphaType || info.alphaType() == kOpaque_SkAlphaType;
    std::unique_ptr<SkBitmap> bitmap =
        direct && format && alpha && !info.isEmpty() ? backStore(info) : nullptr;
    if (!bitmap) {
        return nullptr;
    }
    auto device = std::make_unique<skc::GpuDevice>(*bitmap, sk_ref_sp(direct), std::nullopt, origin);
    return sk_sp<SkSurface>(
        new SkSurface(std::move(bitmap), sk_ref_sp(context), std::move(device), nullptr, nullptr));
}
