#include "core/geometry/Filter.h"
#include "core/geometry/Shader.h"
#include "core/render/painting/ClipScope.h"
#include "core/render/painting/FillShaders.h"
#include "core/render/painting/FilterComposition.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "core/render/painting/OffscreenLayers.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkPaint.h"
#include "include/effects/SkImageFilters.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::expectSameImage;
using orrery::test::makeImage;
using orrery::test::premulAt;
using orrery::test::rectPath;

Shader layer(SkColor color, SkBlendMode mode, double opacity) {
    Shader shader;
    shader.shader = SkShaders::Color(color);
    shader.blendMode = static_cast<int32_t>(mode);
    shader.alpha = opacity;
    return shader;
}

// The premultiplied colour a shader paints.
SkColor shaded(const sk_sp<SkShader>& shader) {
    sk_sp<SkSurface> surface = makeImage(2, 2);
    SkPaint paint;
    paint.setShader(shader);
    paint.setBlendMode(SkBlendMode::kSrc);
    surface->getCanvas()->drawPaint(paint);
    return premulAt(*surface, 1, 1);
}

class FillShaders : public ::testing::Test {
protected:
    orrery::Path path = rectPath(0, 0, 4, 4);
    SkMatrix item;
    ShapeRendering::PathShaderRenderInfo info{item, path};
    ShapeRendering::PaintInfo paintInfo;
};

TEST_F(FillShaders, LayersComposeOverTheFillColour) {
    const Color blue(0xff0000ffu);
    struct Case {
        const char* name;
        std::vector<Shader> layers;
        double fillOpacity;
        SkColor expected;
    };
    const Case cases[] = {
        {"a source-over layer hides the colour",
         {layer(0xffff0000, SkBlendMode::kSrcOver, 1)},
         1,
         SkColorSetARGB(255, 255, 0, 0)},
        {"a half-opaque layer mixes half-way with the state below it",
         {layer(0xffff0000, SkBlendMode::kSrcOver, 0.5)},
         1,
         SkColorSetARGB(255, 128, 0, 128)},
        {"a translucent layer is drawn over the colour",
         {layer(0x80ff0000, SkBlendMode::kSrcOver, 1)},
         1,
         SkColorSetARGB(255, 128, 0, 127)},
        {"layers stack bottom first",
         {layer(0xffff0000, SkBlendMode::kSrcOver, 1), layer(0xff00ff00, SkBlendMode::kSrcOver, 0.5)},
         1,
         SkColorSetARGB(255, 128, 128, 0)},
        {"a kSrc layer hides the layers and the colour below it",
         {layer(0xff00ff00, SkBlendMode::kSrcOver, 1), layer(0x80ff0000, SkBlendMode::kSrc, 0.5),
          layer(0xff0000ff, SkBlendMode::kScreen, 1)},
         1,
         SkColorSetARGB(255, 64, 0, 255)},
        {"the fill's opacity mixes the result half-way with transparency",
         {layer(0xffff0000, SkBlendMode::kSrcOver, 1)},
         0.5,
         SkColorSetARGB(128, 128, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paintInfo.fill = VectorFill(blue);
        paintInfo.fill->alpha = c.fillOpacity;
        expectPremul(
            *[&] {
                sk_sp<SkSurface> s = makeImage(2, 2);
                SkPaint paint;
                paint.setShader(orrery::makeFillShader(c.layers, blue, info, paintInfo));
                paint.setBlendMode(SkBlendMode::kSrc);
                s->getCanvas()->drawPaint(paint);
                return s;
            }(),
            1, 1, c.expected, 2);
    }
}

TEST_F(FillShaders, AnOpaqueSourceLayerAtFullOpacityIsTheLayersOwnShader) {
    const Shader top = layer(0xff00ff00, SkBlendMode::kSrc, 1);
    paintInfo.fill = VectorFill(Color(0xff0000ffu));
    const sk_sp<SkShader> result = orrery::makeFillShader({layer(0xffff0000, SkBlendMode::kSrcOver, 1), top},
                                                          Color(0xff0000ffu), info, paintInfo);
    EXPECT_EQ(result.get(), top.shader.get());
}

TEST_F(FillShaders, ALayerCallbackSetsTheLocalMatrixAndMayReplaceTheShader) {
    Shader moved = layer(0xffff0000, SkBlendMode::kSrc, 1);
    EXPECT_EQ(orrery::paintLayerShader(moved, info).get(), moved.shader.get());
    moved.localMatrix = [](const Shader&, const IShaderRenderInfo& i) { return i.transform(); };
    moved.refresh = [](Shader& s, const IShaderRenderInfo&) { s.shader = SkShaders::Color(0xff00ff00); };
    EXPECT_EQ(shaded(orrery::paintLayerShader(moved, info)), SK_ColorGREEN);
    moved.shader = nullptr;
    moved.refresh = nullptr;
    EXPECT_EQ(orrery::paintLayerShader(moved, info), nullptr);
}

TEST_F(FillShaders, PaintColourAndStrokeSettings) {
    SkPaint paint;
    paint.setAlphaf(0.5f);
    orrery::setPaintColor(paint, Color(0xff102030u), 0.5);
    EXPECT_EQ(paint.getColor(), SkColorSetARGB(63, 0x10, 0x20, 0x30));

    Stroke stroke;
    stroke.width = 7;
    stroke.style = 2;
    stroke.cap = SkPaint::kRound_Cap;
    stroke.join = SkPaint::kBevel_Join;
    stroke.miterLimit = 3;
    SkPaint hairline;
    orrery::applyStroke(hairline, stroke, info, true, paintInfo);
    EXPECT_EQ(hairline.getStyle(), SkPaint::kStroke_Style);
    EXPECT_EQ(hairline.getStrokeWidth(), 0);
    EXPECT_EQ(hairline.getStrokeCap(), SkPaint::kRound_Cap);
    EXPECT_EQ(hairline.getStrokeJoin(), SkPaint::kBevel_Join);
    EXPECT_EQ(hairline.getStrokeMiter(), 3);
    stroke.style = 0;
    SkPaint normal;
    orrery::applyStroke(normal, stroke, info, true, paintInfo);
    EXPECT_EQ(normal.getStrokeWidth(), 7);

    // Without shaders (minimal quality) a fill with layers is its flat colour.
    VectorFill fill(Color(0xff0000ffu));
    fill.shaders.push_back(layer(0xffff0000, SkBlendMode::kSrcOver, 1));
    SkPaint flat;
    orrery::applyFill(flat, fill, info, false, paintInfo);
    EXPECT_EQ(flat.getShader(), nullptr);
    EXPECT_EQ(flat.getColor(), SK_ColorBLUE);
}

TEST(FilterComposition, ColourFiltersRunLastFirstAndImageFiltersFirstFirst) {
    // A makes red opaque black (keeping only green, which red has none of); B turns everything red.
    const float keepGreen[20] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const float allRed[20] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    Filter a;
    a.colorFilter = SkColorFilters::Matrix(keepGreen);
    Filter b;
    b.colorFilter = SkColorFilters::Matrix(allRed);
    sk_sp<SkSurface> surface = makeImage(4, 4);
    SkPaint paint;
    paint.setColor(SK_ColorGREEN);
    paint.setColorFilter(orrery::composeColorFilterList({a, b}));
    surface->getCanvas()->drawPaint(paint);
    // B first (green becomes red), then A (red has no green): black.
    expectPremul(*surface, 1, 1, SK_ColorBLACK, 0);

    // Offsets do not commute with a crop: A's offset runs before B's crop to the left half.
    Filter shift;
    shift.imageFilter = SkImageFilters::Offset(2, 0, nullptr);
    Filter crop;
    const SkRect left = SkRect::MakeWH(2, 4);
    crop.imageFilter = SkImageFilters::Offset(0, 0, nullptr, &left);
    sk_sp<SkSurface> filtered = makeImage(4, 4);
    SkPaint dot;
    dot.setColor(SK_ColorRED);
    dot.setImageFilter(orrery::composeImageFilters({shift, crop}));
    filtered->getCanvas()->drawRect(SkRect::MakeWH(1, 4), dot);
    // Shifted to x 2 first, then cropped away.
    expectPremul(*filtered, 2, 1, 0, 0);
    expectPremul(*filtered, 0, 1, 0, 0);
}

TEST(FilterComposition, FilterShadersAndMaskFiltersKeepOrClearWhatIsInherited) {
    const orrery::Path path = rectPath(0, 0, 4, 4);
    const SkMatrix item;
    const ShapeRendering::PathShaderRenderInfo info(item, path);
    ShapeRendering::PaintInfo paintInfo;
    paintInfo.filterShader = SkShaders::Color(SK_ColorBLUE);
    paintInfo.maskFilter = SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, 2);
    orrery::composeFilterShaders(paintInfo, {}, info, true);
    EXPECT_NE(paintInfo.filterShader, nullptr);
    EXPECT_NE(paintInfo.maskFilter, nullptr);
    Filter lower;
    lower.shader = SkShaders::Color(SK_ColorRED);
    Filter upper;
    upper.shader = SkShaders::Color(0x8000ff00);
    orrery::composeFilterShaders(paintInfo, {lower, upper}, info, true);
    EXPECT_LE(orrery::test::channelDistance(shaded(paintInfo.filterShader), SkColorSetARGB(255, 127, 128, 0)),
              1);
    EXPECT_NE(paintInfo.maskFilter, nullptr);
    orrery::composeFilterShaders(paintInfo, {}, info, false);
    EXPECT_EQ(paintInfo.filterShader, nullptr);
    EXPECT_EQ(paintInfo.maskFilter, nullptr);
}

TEST(ClipScope, EachModeClipsAndTheScopeRestoresWhatItSaved) {
    struct Case {
        int mode;
        int saves;
        bool clipped;
    };
    for (const Case& c : {Case{0, 1, true}, Case{1, 2, true}, Case{2, 1, true}, Case{7, 1, false}}) {
        SCOPED_TRACE(c.mode);
        sk_sp<SkSurface> surface = makeImage(8, 8);
        SkCanvas* canvas = surface->getCanvas();
        {
            ShapeRendering::ClipScope scope(canvas);
            ShapeRendering::applyClip(scope, rectPath(0, 0, 4, 8), c.mode, SkClipOp::kIntersect);
            EXPECT_EQ(canvas->getSaveCount(), 1 + c.saves);
            canvas->drawColor(SK_ColorRED);
        }
        EXPECT_EQ(canvas->getSaveCount(), 1);
        expectPremul(*surface, 2, 2, SK_ColorRED, 0);
        expectPremul(*surface, 6, 2, c.clipped ? 0 : SK_ColorRED, 0);
    }
    sk_sp<SkSurface> surface = makeImage(8, 8);
    ShapeRendering::ClipScope scope(surface->getCanvas());
    ShapeRendering::applyClip(scope, orrery::Path(), 0, SkClipOp::kIntersect);
    EXPECT_FALSE(scope.active);
}

TEST(OffscreenLayers, ALayerOverARectangleReproducesItsPixelsInPlace) {
    sk_sp<SkSurface> source = makeImage(32, 32);
    source->getCanvas()->setMatrix(SkMatrix::Concat(SkMatrix::Translate(4.5f, 3), SkMatrix::Scale(2, 2)));
    const SkRect rect = SkRect::MakeXYWH(2, 2, 5, 4);
    sk_sp<SkSurface> layer = orrery::makeOffscreenSurfaceForRect(source, rect);
    ASSERT_NE(layer, nullptr);
    // (2, 2)-(7, 6) maps to (8.5, 7)-(18.5, 15): whole pixels 8 to 19 by 7 to 15.
    EXPECT_EQ(layer->width(), 11);
    EXPECT_EQ(layer->height(), 8);

    const sk_sp<SkShader> circle = SkShaders::Color(SK_ColorRED);
    const sk_sp<SkShader> raster = orrery::rasterizeShader(source, rect, circle, 1.0, 1.0);
    sk_sp<SkSurface> direct = makeImage(32, 32);
    direct->getCanvas()->setMatrix(source->getCanvas()->getTotalMatrix());
    SkPaint red;
    red.setColor(SK_ColorRED);
    direct->getCanvas()->drawRect(rect, red);
    SkPaint paint;
    paint.setShader(raster);
    source->getCanvas()->drawPaint(paint);
    expectSameImage(*source, *direct);

    EXPECT_EQ(orrery::rasterizeShader(source, rect, nullptr, 1.0, 1.0), nullptr);
    EXPECT_EQ(orrery::makeOffscreenSurfaceForRect(source, SkRect::MakeWH(0, 0)), nullptr);
}

TEST(OffscreenLayers, SurfacesAreBoundedByTheTextureLimit) {
    sk_sp<SkSurface> source = makeImage(4, 4);
    SkCanvas* canvas = source->getCanvas();
    EXPECT_NE(orrery::makeOffscreenSurface(canvas, {16384, 1}, 1.0), nullptr);
    EXPECT_EQ(orrery::makeOffscreenSurface(canvas, {16385, 1}, 1.0), nullptr);
    EXPECT_EQ(orrery::makeOffscreenSurface(canvas, {8000, 1}, 3.0), nullptr);
    sk_sp<SkSurface> scaled = orrery::makeOffscreenSurface(canvas, {2.2, 3}, 2.0);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 5);
    EXPECT_EQ(scaled->height(), 6);

    orrery::Rect rect({-1.5, 2.25}, {3, 1.5});
    orrery::roundOutward(rect);
    EXPECT_EQ(rect.position.x, -2);
    EXPECT_EQ(rect.position.y, 2);
    EXPECT_EQ(rect.size.x, 4);
    EXPECT_EQ(rect.size.y, 2);
}

} // namespace
