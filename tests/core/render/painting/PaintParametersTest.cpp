#include "core/render/painting/PaintParameters.h"
#include "include/core/SkBlender.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::makeImage;

TEST(PaintParameters, PaintsCarryTheTruncatedOpacityAndAntiAliasOnlyAtFullQuality) {
    struct Case {
        const char* name;
        double opacity;
        int32_t blendMode;
        int32_t quality;
        bool plain;
        uint8_t alpha;
        SkBlendMode mode;
        bool antiAlias;
    };
    const Case cases[] = {
        {"half opacity is truncated before it is scaled back", 0.5, 3, ShapeRendering::Full, false, 127,
         SkBlendMode::kSrcOver, true},
        {"a skia mode is taken", 1.0, 24, ShapeRendering::Full, false, 255, SkBlendMode::kMultiply, true},
        {"the additive modes paint source-over here", 1.0, 31, ShapeRendering::Full, false, 255,
         SkBlendMode::kSrcOver, true},
        {"draft quality draws aliased", 1.0, 3, ShapeRendering::Draft, false, 255, SkBlendMode::kSrcOver,
         false},
        {"a plain paint ignores opacity and mode", 0.5, 24, ShapeRendering::Full, true, 255,
         SkBlendMode::kSrcOver, true},
        {"a plain paint is aliased at minimal quality", 1.0, 3, ShapeRendering::Minimal, true, 255,
         SkBlendMode::kSrcOver, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRendering::PaintInfo info;
        info.opacity = c.opacity;
        info.blendMode = c.blendMode;
        info.renderQuality = c.quality;
        const SkPaint paint = ShapeRendering::paintForInfo(info, c.plain);
        EXPECT_EQ(paint.getAlpha(), c.alpha);
        EXPECT_EQ(paint.asBlendMode(), c.mode);
        EXPECT_EQ(paint.isAntiAlias(), c.antiAlias);
        EXPECT_TRUE(paint.isDither());
    }
}

TEST(PaintParameters, TheAdditiveBlendersKeepOneSideWholeWhereTheSumWouldPassOpacity) {
    // Premultiplied red at alpha 0.75 over blue at alpha 0.5.
    struct Case {
        int mode;
        SkColor expected;
    };
    const Case cases[] = {
        {30, SkColorSetARGB(255, 191, 0, 64)},  // the destination scaled to alpha 0.25
        {31, SkColorSetARGB(255, 128, 0, 128)}, // the source scaled to alpha 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        sk_sp<SkSurface> surface = makeImage(4, 4);
        surface->getCanvas()->drawColor(SkColorSetARGB(128, 0, 0, 255), SkBlendMode::kSrc);
        ShapeRendering::PaintInfo info;
        info.blendMode = c.mode;
        SkPaint paint = orrery::paintForBlend(info);
        ASSERT_NE(paint.getBlender(), nullptr);
        paint.setColor(SkColorSetARGB(191, 255, 0, 0));
        surface->getCanvas()->drawRect(SkRect::MakeWH(4, 4), paint);
        expectPremul(*surface, 1, 1, c.expected, 3);
    }
}

TEST(PaintParameters, BelowTheAdditiveModesTheBlendLayerTakesTheSkiaMode) {
    ShapeRendering::PaintInfo info;
    info.blendMode = static_cast<int32_t>(SkBlendMode::kScreen);
    const SkPaint paint = orrery::paintForBlend(info);
    EXPECT_EQ(paint.asBlendMode(), SkBlendMode::kScreen);
}

} // namespace
