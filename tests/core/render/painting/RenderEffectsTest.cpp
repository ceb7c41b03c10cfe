#include "core/render/painting/RenderEffects.h"
#include "core/render/painting/FillFilter.h"
#include "core/render/painting/RuntimeEffectBuilder.h"
#include "include/core/SkPaint.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"
#include "include/effects/SkRuntimeEffect.h"
#include "tests/core/render/painting/PaintingTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::makeImage;

// The shader drawn over the whole of a small surface.
sk_sp<SkSurface> shaded(sk_sp<SkShader> shader) {
    sk_sp<SkSurface> surface = makeImage(8, 8);
    SkPaint paint;
    paint.setShader(std::move(shader));
    surface->getCanvas()->drawPaint(paint);
    return surface;
}

TEST(RuntimeEffectBuilder, FailuresUniformsAndChildren) {
    orrery::test::LogCapture log;
    RuntimeEffectBuilder broken("half4 main(float2 p) { return missing; }");
    EXPECT_EQ(broken.effect, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().level, spdlog::level::err);
    EXPECT_EQ(log.lines().front().text.rfind("SkSL Error:\n", 0), 0u) << log.lines().front().text;
    EXPECT_EQ(broken.makeShader(nullptr, 0, nullptr, false), nullptr);
    log.clear();

    RuntimeEffectBuilder builder("uniform float a; uniform float2 b;"
                                 "half4 main(float2 p) { return half4(a, b, 1); }");
    ASSERT_NE(builder.effect, nullptr);
    EXPECT_TRUE(orrery::setUniform(builder, "a", 1.0f));
    EXPECT_TRUE(orrery::setUniform(builder, "b", 0.0f, 1.0f));
    EXPECT_FALSE(orrery::setUniform(builder, "missing", 1.0f));
    EXPECT_FALSE(orrery::setUniform(builder, "a", 1.0f, 2.0f));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"SkSL Error: Could not bind uniform, 'missing'.",
                                                     "SkRuntimeEffect variable size mismatch (8 vs 4).",
                                                     "SkSL Error: Could not bind uniform, 'a'."}));
    for (const orrery::test::LogLine& line : log.lines())
        EXPECT_EQ(line.level, spdlog::level::debug);

    const sk_sp<SkShader> child = SkShaders::Color(SK_ColorRED);
    EXPECT_EQ(builder.makeShader(&child, 1, nullptr, false), nullptr) << "the program has no child";
    sk_sp<SkShader> first = builder.makeShader(nullptr, 0, nullptr, false);
    ASSERT_NE(first, nullptr);
    expectPremul(*shaded(first), 4, 4, 0xffff00ff);
    // The block went into the first shader: the next one has no uniforms until they are set again.
    EXPECT_EQ(builder.uniforms, nullptr);
    EXPECT_EQ(builder.makeShader(nullptr, 0, nullptr, false), nullptr);
}

TEST(RenderEffects, PassThroughAndBlurWrapper) {
    sk_sp<SkSurface> surface = makeImage();
    const EffectImage image{SkShaders::Color(SK_ColorRED), orrery::Rect({0, 0}, {100, 50})};

    const EffectImage passed = orrery::makeDummyEffect()->apply(image, nullptr, surface, 1.0, 1.0);
    EXPECT_EQ(passed.rect.position, image.rect.position);
    EXPECT_EQ(passed.rect.size, image.rect.size);
    expectPremul(*shaded(passed.shader), 4, 4, 0xffff0000);

    const EffectImage blurred =
        orrery::makeBlurWrapper({4, 2}, int(SkTileMode::kDecal), orrery::makeDummyEffect())
            ->apply(image, nullptr, surface, 1.0, 1.0);
    EXPECT_EQ(blurred.rect.position, (num2<double>{-10, -5}));
    EXPECT_EQ(blurred.rect.size, (num2<double>{120, 60}));
}

TEST(RenderEffects, FillFilterColoursTheImageWithinItsAlpha) {
    struct Case {
        const char* name;
        SkColor image;
        Color fill;
        int16_t mode;
        SkColor premul;
    };
    const Case cases[] = {
        {"replace", SK_ColorRED, Color(0xff0000ffu), 1, 0xff0000ff},
        {"replace keeps a half-transparent outline", SkColorSetARGB(128, 255, 0, 0), Color(0xff0000ffu), 1,
         0x80000080},
        {"half a fill laid over", SK_ColorRED, Color(0x800000ffu), 3, 0xff7f0080},
        {"other modes give transparency", SK_ColorRED, Color(0xff0000ffu), 12, 0x00000000},
        {"nothing where the image is empty", SK_ColorTRANSPARENT, Color(0xff0000ffu), 1, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillFilter filter(c.fill, c.mode, 0);
        const EffectImage out = filter.apply({SkShaders::Color(c.image), orrery::Rect({0, 0}, {8, 8})},
                                             nullptr, nullptr, 1.0, 1.0);
        expectPremul(*shaded(out.shader), 4, 4, c.premul);
    }
}

} // namespace
