#include "include/core/SkBlender.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Children the reference cannot be asked about (it makes no colour filters or blenders for
// programs): each program is drawn beside a drawing that means the same without the child.
namespace {

constexpr int kSize = 16;

std::vector<uint32_t> draw(const SkPaint& paint) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kSize, kSize);
    surface->getCanvas()->clear(SK_ColorWHITE);
    surface->getCanvas()->drawPaint(paint);
    std::vector<uint32_t> pixels(kSize * kSize);
    surface->readPixels(SkImageInfo::MakeN32Premul(kSize, kSize), pixels.data(), kSize * 4, 0, 0);
    return pixels;
}

sk_sp<SkShader> gradient() {
    const SkPoint points[2] = {{0, 0}, {kSize, kSize}};
    const SkColor colors[3] = {0x80ff0000, 0xff00ff00, 0xc00000ff};
    return SkGradientShader::MakeLinear(points, colors, nullptr, 3, SkTileMode::kClamp);
}

sk_sp<SkShader> shaderProgram(const std::string& sksl, std::vector<SkRuntimeEffect::ChildPtr> children = {}) {
    auto [effect, error] = SkRuntimeEffect::MakeForShader(SkString(sksl));
    EXPECT_TRUE(effect) << error.c_str();
    return effect ? effect->makeShader(nullptr, {children.data(), children.size()}) : nullptr;
}

sk_sp<SkColorFilter> filterProgram(const std::string& sksl,
                                   std::vector<SkRuntimeEffect::ChildPtr> children = {}) {
    auto [effect, error] = SkRuntimeEffect::MakeForColorFilter(SkString(sksl));
    EXPECT_TRUE(effect) << error.c_str();
    return effect ? effect->makeColorFilter(nullptr, {children.data(), children.size()}) : nullptr;
}

SkPaint withShader(sk_sp<SkShader> shader) {
    SkPaint p;
    p.setShader(std::move(shader));
    return p;
}

SkPaint filteredGradient(sk_sp<SkColorFilter> filter) {
    SkPaint p = withShader(gradient());
    p.setColorFilter(std::move(filter));
    return p;
}

const float kSwapRedBlue[20] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

} // namespace

// A null shader is transparent, a null colour filter passes colours through and a null blender
// blends source over destination.
TEST(RuntimeChildrenTest, NullChildrenActAsSkiaDefines) {
    EXPECT_EQ(
        draw(withShader(shaderProgram("uniform shader s;\n"
                                      "half4 main(float2 p) { return s.eval(p) + half4(0.25, 0, 0, 0.25); }",
                                      {SkRuntimeEffect::ChildPtr()}))),
        draw(withShader(shaderProgram("half4 main(float2 p) { return half4(0.25, 0, 0, 0.25); }"))));
    EXPECT_EQ(draw(filteredGradient(filterProgram("uniform colorFilter f;\n"
                                                  "half4 main(half4 c) { return f.eval(c).bgra; }",
                                                  {SkRuntimeEffect::ChildPtr()}))),
              draw(filteredGradient(filterProgram("half4 main(half4 c) { return c.bgra; }"))));
    EXPECT_EQ(draw(withShader(shaderProgram("uniform blender b;\n"
                                            "half4 main(float2 p) { return b.eval(half4(0.5, 0, 0, 0.5), "
                                            "half4(0, 0, 0.8, 0.8)); }",
                                            {SkRuntimeEffect::ChildPtr()}))),
              draw(withShader(shaderProgram("half4 main(float2 p) { return half4(0.5, 0, 0.4, 0.9); }"))));
}

// Colour filter and blender children give what the same filter composed, or the same blend mode,
// gives.
TEST(RuntimeChildrenTest, ColorFilterAndBlenderChildrenApplyThemselves) {
    sk_sp<SkColorFilter> swap = SkColorFilters::Matrix(kSwapRedBlue);
    EXPECT_EQ(draw(filteredGradient(filterProgram("uniform colorFilter f;\n"
                                                  "half4 main(half4 c) { return f.eval(c).gbra; }",
                                                  {SkRuntimeEffect::ChildPtr(swap)}))),
              draw(filteredGradient(
                  SkColorFilters::Compose(filterProgram("half4 main(half4 c) { return c.gbra; }"), swap))));
    EXPECT_EQ(
        draw(withShader(shaderProgram("uniform shader g; uniform blender b;\n"
                                      "half4 main(float2 p) { return b.eval(g.eval(p), half4(0.2, 0.4, 0.6, "
                                      "0.8)); }",
                                      {SkRuntimeEffect::ChildPtr(gradient()),
                                       SkRuntimeEffect::ChildPtr(SkBlender::Mode(SkBlendMode::kMultiply))}))),
        draw(withShader(
            shaderProgram("uniform shader g;\n"
                          "half4 main(float2 p) { half4 s = g.eval(p); half4 d = half4(0.2, 0.4, 0.6, 0.8);"
                          " return s * (1 - d.a) + d * (1 - s.a) + s * d; }",
                          {SkRuntimeEffect::ChildPtr(gradient())}))));
}
