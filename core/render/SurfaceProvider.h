#pragma once

#include "core/values/Num.h"

#include "include/core/SkRefCnt.h"

#include <memory>

class SkSurface;

namespace orrery {

class ContextGL;

// The drawing surface of a render, a viewport pass or a snapshot. Its canvas draws in composition
// coordinates: the origin at the centre, y up, scaled by the render's scale.
class SurfaceProvider {
public:
    // Backend 1 is the GPU, falling back to a raster surface (with one warning per process) when
    // no GPU surface can be had; every other value a raster surface.
    SurfaceProvider(int backend, num2<int> resolution, double scale);
    ~SurfaceProvider();
    SurfaceProvider(const SurfaceProvider&) = delete;
    SurfaceProvider& operator=(const SurfaceProvider&) = delete;

    void initGL(num2<int> resolution, double scale);
    void initRaster(num2<int> resolution, double scale);

    // Empty when no surface could be made; callers must not draw then.
    sk_sp<SkSurface> surface() const;

    // Around each frame: start, draw and flush, finaliseRender, read the pixels back, end.
    void start();
    void finaliseRender();
    void end();

private:
    // The surface goes before the context that it draws through.
    std::unique_ptr<ContextGL> context_;
    sk_sp<SkSurface> surface_;
};

} // namespace orrery
