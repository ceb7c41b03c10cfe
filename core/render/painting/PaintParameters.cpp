#include "core/render/painting/PaintParameters.h"

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/effects/SkRuntimeEffect.h"

#include <spdlog/spdlog.h>

#include <cstdint>

namespace {

// Both sum the premultiplied colours; where the sum's alpha would pass 1 the colour that is not kept
// whole is scaled down to the remainder of the kept one's alpha first.
const char* const kSourceKeptBlender = R"(
        half4 main(half4 src, half4 dst) {
            if(src.a + dst.a > 1.0) {
                // src over dst
                float newAlpha = 1.0 - src.a;
                dst *= newAlpha / dst.a;
            }
            float4 sum = src + dst;
            return sum;
        }
    )";

const char* const kDestinationKeptBlender = R"(
        half4 main(half4 src, half4 dst) {
            if(src.a + dst.a > 1.0) {
                // dst over src
                float newAlpha = 1.0 - dst.a;
                src *= newAlpha / src.a;
            }
            float4 sum = src + dst;
            return sum;
        }
    )";

} // namespace

namespace ShapeRendering {

SkPaint commonPaint(SkFilterQuality) {
    SkPaint paint;
    paint.setDither(true);
    return paint;
}

SkPaint paintForInfo(const PaintInfo& info, bool plain) {
    SkPaint paint = commonPaint(static_cast<SkFilterQuality>(info.filterQuality));
    if (!plain) {
        // Truncated before it is scaled back, so opacity 0.5 gives 127/255.
        const auto alpha = static_cast<uint32_t>(static_cast<int64_t>(info.opacity * 255.0));
        paint.setAlphaf(static_cast<float>(alpha) * (1.0f / 255.0f));
        paint.setBlendMode(orrery::isSkiaBlendMode(info.blendMode) ? static_cast<SkBlendMode>(info.blendMode)
                                                                   : SkBlendMode::kSrcOver);
        paint.setMaskFilter(info.maskFilter);
        paint.setImageFilter(info.imageFilter);
        paint.setColorFilter(info.colorFilter);
    }
    paint.setAntiAlias(info.renderQuality == Full);
    return paint;
}

} // namespace ShapeRendering

namespace orrery {

bool isSkiaBlendMode(int32_t mode) {
    return mode >= 0 && mode <= static_cast<int32_t>(SkBlendMode::kLastMode);
}

sk_sp<SkBlender> makeAlphaAddBlender(int mode) {
    const char* source = mode == 30 ? kSourceKeptBlender : kDestinationKeptBlender;
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForBlender(SkString(source));
    if (!result.effect) {
        spdlog::debug("SkSL compilation error:\n{}\n", result.errorText.c_str());
        return nullptr;
    }
    return result.effect->makeBlender(SkData::MakeUninitialized(result.effect->uniformSize()));
}

SkPaint paintForBlend(const ShapeRendering::PaintInfo& info) {
    SkPaint paint = ShapeRendering::commonPaint(static_cast<SkFilterQuality>(info.filterQuality));
    if (info.blendMode >= 30)
        paint.setBlender(makeAlphaAddBlender(info.blendMode));
    else
        paint.setBlendMode(isSkiaBlendMode(info.blendMode) ? static_cast<SkBlendMode>(info.blendMode)
                                                           : SkBlendMode::kSrcOver);
    return paint;
}

} // namespace orrery
