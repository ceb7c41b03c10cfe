#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"
#include "include/core/SkRefCnt.h"

class SkCanvas;
class SkShader;
class SkSurface;
struct SkRect;

// Offscreen layers aligned to device pixels, for effects that work on pixels rather than on paths.
namespace orrery {

// The largest side of an offscreen layer, the texture limit of the GPU here.
constexpr int kMaxOffscreenSide = 16384;

// A surface like the canvas's (colour type, alpha type, colour space) of the size times the scale,
// rounded up; null when skia refuses it or a side is not between 1 and kMaxOffscreenSide.
sk_sp<SkSurface> makeOffscreenSurface(SkCanvas* canvas, num2<double> size, double scale);
// A transparent layer over the device pixels that the rectangle covers on the source's canvas, whose
// canvas draws with the source's coordinates; null when no such layer can be made.
sk_sp<SkSurface> makeOffscreenSurfaceForRect(sk_sp<SkSurface> source, const SkRect& rect);
// The shader drawn into such a layer, as an image shader that reproduces those pixels in place on the
// source's canvas; none when the shader or the layer is missing.
sk_sp<SkShader> rasterizeShader(sk_sp<SkSurface> source, const SkRect& rect, sk_sp<SkShader> shader,
                                double upscale, double scale);
// The origin floored and the far corner ceiled.
void roundOutward(orrery::Rect& rect);

} // namespace orrery
