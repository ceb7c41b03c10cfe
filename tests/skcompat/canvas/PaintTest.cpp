#include "include/core/SkBlender.h"
#include "include/core/SkPaint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Paint, ColourAndAlphaSettersAgree) {
    SkPaint paint;
    EXPECT_EQ(paint.getColor(), SK_ColorBLACK);
    EXPECT_FALSE(paint.isAntiAlias());

    paint.setARGB(0x40, 0x10, 0x20, 0x30);
    EXPECT_EQ(paint.getColor(), SkColorSetARGB(0x40, 0x10, 0x20, 0x30));
    EXPECT_EQ(paint.getAlpha(), 0x40);
    EXPECT_FLOAT_EQ(paint.getAlphaf(), 0x40 / 255.0f);

    paint.setAlpha(0xFF);
    EXPECT_EQ(paint.getColor(), SkColorSetARGB(0xFF, 0x10, 0x20, 0x30));

    struct Case {
        float alpha;
        float stored;
    };
    for (Case test : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{3, 1}, Case{NAN, 0}}) {
        SCOPED_TRACE(test.alpha);
        paint.setAlphaf(test.alpha);
        EXPECT_EQ(paint.getAlphaf(), test.stored);
        paint.setColor4f({2, -1, 0.25f, test.alpha});
        // Channels out of gamut are kept for float pipelines; alpha is pinned.
        EXPECT_EQ(paint.getColor4f(), (SkColor4f{2, -1, 0.25f, test.stored}));
    }
    EXPECT_EQ(paint.getColor(), SkColorSetARGB(0, 0xFF, 0, 0x40));
    EXPECT_EQ(paint.getAlpha(), 0);
}

TEST(Paint, BlendModeAndBlenderShareOneSlot) {
    SkPaint paint;
    EXPECT_EQ(paint.asBlendMode(), SkBlendMode::kSrcOver);
    EXPECT_TRUE(paint.isSrcOver());
    EXPECT_EQ(paint.getBlender(), nullptr);

    for (int i = 0; i < kSkBlendModeCount; ++i) {
        SkBlendMode mode = static_cast<SkBlendMode>(i);
        SCOPED_TRACE(SkBlendMode_Name(mode));
        paint.setBlendMode(mode);
        EXPECT_EQ(paint.getBlendMode_or(SkBlendMode::kClear), mode);
        EXPECT_EQ(paint.isSrcOver(), mode == SkBlendMode::kSrcOver);
        SkPaint viaBlender;
        viaBlender.setBlender(SkBlender::Mode(mode));
        EXPECT_EQ(viaBlender.asBlendMode(), mode);
    }
    EXPECT_EQ(SkBlender::Mode(SkBlendMode::kXor), SkBlender::Mode(SkBlendMode::kXor));
    EXPECT_EQ(SkBlender::Mode(static_cast<SkBlendMode>(kSkBlendModeCount)), nullptr);

    paint.setBlendMode(SkBlendMode::kMultiply);
    paint.setAntiAlias(true);
    paint.setStrokeWidth(3);
    paint.reset();
    EXPECT_TRUE(paint.isSrcOver());
    EXPECT_FALSE(paint.isAntiAlias());
    EXPECT_EQ(paint.getStrokeWidth(), 0);
}

} // namespace
