#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

#include <cstdint>
#include <utility>

class SkMatrix;

// Gradient shaders. Colours are interpolated unpremultiplied and then premultiplied, unless
// kInterpolateColorsInPremul_Flag is set. pos (or null for even spacing) holds one increasing
// position in [0, 1] per colour. Degenerate geometry gives a solid colour or nothing, by tile mode.
class SK_API SkGradientShader {
public:
    enum Flags {
        kInterpolateColorsInPremul_Flag = 1 << 0,
    };

    // Along the line from pts[0] (t = 0) to pts[1] (t = 1).
    static sk_sp<SkShader> MakeLinear(const SkPoint pts[2], const SkColor colors[], const SkScalar pos[],
                                      int count, SkTileMode mode, uint32_t flags = 0,
                                      const SkMatrix* localMatrix = nullptr);
    static sk_sp<SkShader> MakeLinear(const SkPoint pts[2], const SkColor4f colors[],
                                      sk_sp<SkColorSpace> colorSpace, const SkScalar pos[], int count,
                                      SkTileMode mode, uint32_t flags = 0,
                                      const SkMatrix* localMatrix = nullptr);

    // Outwards from center (t = 0) to the circle of radius (t = 1).
    static sk_sp<SkShader> MakeRadial(const SkPoint& center, SkScalar radius, const SkColor colors[],
                                      const SkScalar pos[], int count, SkTileMode mode, uint32_t flags = 0,
                                      const SkMatrix* localMatrix = nullptr);
    static sk_sp<SkShader> MakeRadial(const SkPoint& center, SkScalar radius, const SkColor4f colors[],
                                      sk_sp<SkColorSpace> colorSpace, const SkScalar pos[], int count,
                                      SkTileMode mode, uint32_t flags = 0,
                                      const SkMatrix* localMatrix = nullptr);

    // Across the circles interpolated between (start, startRadius) at t = 0 and (end, endRadius) at t = 1.
    static sk_sp<SkShader> MakeTwoPointConical(const SkPoint& start, SkScalar startRadius, const SkPoint& end,
                                               SkScalar endRadius, const SkColor colors[],
                                               const SkScalar pos[], int count, SkTileMode mode,
                                               uint32_t flags = 0, const SkMatrix* localMatrix = nullptr);
    static sk_sp<SkShader> MakeTwoPointConical(const SkPoint& start, SkScalar startRadius, const SkPoint& end,
                                               SkScalar endRadius, const SkColor4f colors[],
                                               sk_sp<SkColorSpace> colorSpace, const SkScalar pos[],
                                               int count, SkTileMode mode, uint32_t flags = 0,
                                               const SkMatrix* localMatrix = nullptr);

    // Clockwise around (cx, cy) from startAngle (t = 0) to endAngle (t = 1), in degrees from the +x axis.
    static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[], const SkScalar pos[],
                                     int count, SkTileMode mode, SkScalar startAngle, SkScalar endAngle,
                                     uint32_t flags, const SkMatrix* localMatrix);
    static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[], const SkScalar pos[],
                                     int count, uint32_t flags = 0, const SkMatrix* localMatrix = nullptr) {
        return MakeSweep(cx, cy, colors, pos, count, SkTileMode::kClamp, 0, 360, flags, localMatrix);
    }
    static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor4f colors[],
                                     sk_sp<SkColorSpace> colorSpace, const SkScalar pos[], int count,
                                     SkTileMode mode, SkScalar startAngle, SkScalar endAngle, uint32_t flags,
                                     const SkMatrix* localMatrix);
    static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor4f colors[],
                                     sk_sp<SkColorSpace> colorSpace, const SkScalar pos[], int count,
                                     uint32_t flags = 0, const SkMatrix* localMatrix = nullptr) {
        return MakeSweep(cx, cy, colors, std::move(colorSpace), pos, count, SkTileMode::kClamp, 0, 360, flags,
                         localMatrix);
    }
};
