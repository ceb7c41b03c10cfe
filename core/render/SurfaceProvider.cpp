#include "core/render/SurfaceProvider.h"

#include "core/render/ContextGL.h"
#include "core/render/GPUSupport.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkSurface.h"

#include <spdlog/spdlog.h>

#include <atomic>

namespace orrery {

namespace {

// Each side is truncated toward zero after scaling in double precision.
SkISize surfaceSize(num2<int> resolution, double scale) {
    return SkISize::Make(static_cast<int>(resolution.x * scale), static_cast<int>(resolution.y * scale));
}

// Flips y, moves the origin to the centre, then scales: (x, y) lands on (s (x + w/2), s (h/2 - y)).
void setCompositionMatrix(SkSurface& surface, num2<int> resolution, double scale) {
    const auto s = static_cast<float>(scale);
    const auto halfWidth = static_cast<float>(resolution.x / 2.0);
    const auto halfHeight = static_cast<float>(resolution.y / 2.0);
    surface.getCanvas()->setMatrix(SkMatrix::Scale(s, s) * SkMatrix::Translate(halfWidth, halfHeight) *
                                   SkMatrix::Scale(1, -1));
}

} // namespace

SurfaceProvider::SurfaceProvider(int backend, num2<int> resolution, double scale) {
    if (backend == 1) {
        // Without GLFW (no display) the attempt would only add GLFW's own complaints.
        if (GPUSupport::available()) {
            initGL(resolution, scale);
        }
        if (surface_) {
            return;
        }
        // A program whose GPU support failed to start has said so already.
        const bool told = GPUSupport::attempted() && !GPUSupport::available();
        static std::atomic<bool> warned{false};
        if (!told && !warned.exchange(true)) {
            spdlog::warn("No GPU surface could be made; drawing with the CPU.");
        }
    }
    initRaster(resolution, scale);
}

void SurfaceProvider::initGL(num2<int> resolution, double scale) {
    const SkISize size = surfaceSize(resolution, scale);
    // The old surface goes before the old context that it draws through.
    surface_.reset();
    context_ = std::make_unique<ContextGL>(size.width(), size.height());
    surface_ = context_->surface();
    if (surface_) {
        setCompositionMatrix(*surface_, resolution, scale);
    }
}

SurfaceProvider::~SurfaceProvider() = default;

void SurfaceProvider::initRaster(num2<int> resolution, double scale) {
    const SkImageInfo info =
        SkImageInfo::Make(surfaceSize(resolution, scale), kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    surface_ = SkSurface::MakeRaster(info, 0, nullptr);
    context_.reset();
    if (surface_) {
        setCompositionMatrix(*surface_, resolution, scale);
    }
}

sk_sp<SkSurface> SurfaceProvider::surface() const {
    return surface_;
}

void SurfaceProvider::start() {
    if (context_) {
        context_->makeCurrent();
    }
}

void SurfaceProvider::finaliseRender() {
    if (context_) {
        context_->finaliseRender();
    }
}

void SurfaceProvider::end() {
    if (context_) {
        context_->restoreCurrent();
    }
}

} // namespace orrery
