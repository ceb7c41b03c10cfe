#pragma once

#include "core/values/Num.h"

#include "include/core/SkRefCnt.h"

class SkSurface;

namespace orrery {

// The drawing surface of a render, a viewport pass or a snapshot. Its canvas draws in composition
// coordinates: the origin at the centre, y up, scaled by the render's scale.
class SurfaceProvider {
public:
    // Backend 1 is the GPU; every other value a raster surface.
    SurfaceProvider(int backend, num2<int> resolution, double scale);
    ~SurfaceProvider();
    SurfaceProvider(const SurfaceProvider&) = delete;
    SurfaceProvider& operator=(const SurfaceProvider&) = delete;

    void initRaster(num2<int> resolution, double scale);

    // Empty when no surface could be made; callers must not draw then.
    sk_sp<SkSurface> surface() const;

    // Around each frame: start, draw and flush, finaliseRender, read the pixels back, end.
    void start();
    void finaliseRender();
    void end();

private:
    sk_sp<SkSurface> surface_;
};

} // namespace orrery
