#include "tests/support/SkRef.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPaint.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkImageFilters.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Alpha of row y of a surface, read as RGBA.
std::vector<int> alphaRow(SkSurface* surface, int y) {
    std::vector<uint8_t> pixels(static_cast<size_t>(surface->width()) * 4);
    EXPECT_TRUE(surface->readPixels(
        SkImageInfo::Make(surface->width(), 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType), pixels.data(),
        pixels.size(), 0, y));
    std::vector<int> alpha;
    for (int x = 0; x < surface->width(); ++x) {
        alpha.push_back(pixels[static_cast<size_t>(x) * 4 + 3]);
    }
    return alpha;
}

TEST(ImageFilterTest, PixelsMirroredAboutABlurredEdgeSumToOpaque) {
    for (float sigma : {4.0f, 40.0f}) {
        SCOPED_TRACE(sigma);
        for (bool mask : {false, true}) {
            SCOPED_TRACE(mask ? "mask filter" : "image filter");
            sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(400, 8);
            SkPaint paint;
            if (mask) {
                paint.setMaskFilter(SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, sigma));
            } else {
                paint.setImageFilter(SkImageFilters::Blur(sigma, sigma, nullptr));
            }
            // A half plane whose edge runs down the middle; its other edges lie far away.
            surface->getCanvas()->drawRect(SkRect::MakeLTRB(-4000, -4000, 200, 4000), paint);
            const std::vector<int> alpha = alphaRow(surface.get(), 4);
            for (int k = 0; k < static_cast<int>(3 * sigma); ++k) {
                EXPECT_NEAR(alpha[199 - k] + alpha[200 + k], 255, 1) << "at " << k;
            }
            EXPECT_EQ(alpha[0], 255);
            EXPECT_EQ(alpha[399], 0);
        }
    }
}

// An infinite sigma blurs as much as the largest blur does, rather than not at all.
TEST(ImageFilterTest, InfiniteSigmasBlurAtMost) {
    const float inf = std::numeric_limits<float>::infinity();
    for (sk_sp<SkImageFilter> filter :
         {SkImageFilters::Blur(inf, inf, nullptr), SkImageFilters::Blur(532, 532, nullptr)}) {
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->filterBounds(SkIRect::MakeWH(10, 10), SkMatrix::I(),
                                       SkImageFilter::kForward_MapDirection),
                  SkIRect::MakeLTRB(-1596, -1596, 1606, 1606));
    }
}

TEST(ImageFilterTest, OuterBlurLeavesTheInsideEmpty) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(100, 100);
    SkPaint paint;
    paint.setMaskFilter(SkMaskFilter::MakeBlur(kOuter_SkBlurStyle, 10));
    surface->getCanvas()->drawCircle(50, 50, 30, paint);
    const std::vector<int> alpha = alphaRow(surface.get(), 50);
    for (int x = 22; x < 78; ++x) {
        EXPECT_EQ(alpha[x], 0) << "at " << x;
    }
    EXPECT_GT(alpha[18], 60);
    EXPECT_GT(alpha[82], 60);
}

TEST(ImageFilterTest, FactoriesRejectWhatSkiaLeavesUndefined) {
    const SkBlendMode badMode = static_cast<SkBlendMode>(29);
    const SkBlurStyle badStyle = static_cast<SkBlurStyle>(4);
    EXPECT_EQ(SkImageFilters::Blur(-1, 2, nullptr), nullptr);
    EXPECT_EQ(SkImageFilters::Blur(kNaN, 2, nullptr), nullptr);
    EXPECT_EQ(SkImageFilters::Blur(1, 1, static_cast<SkTileMode>(7), nullptr), nullptr);
    EXPECT_EQ(SkImageFilters::DropShadowOnly(1, 1, kNaN, 1, SK_ColorBLACK, nullptr), nullptr);
    EXPECT_EQ(SkImageFilters::Blend(badMode, nullptr, nullptr), nullptr);
    EXPECT_EQ(SkShaders::Blend(badMode, SkShaders::Color(SK_ColorRED), SkShaders::Color(SK_ColorBLUE)),
              nullptr);
    EXPECT_EQ(SkMaskFilter::MakeBlur(badStyle, 3), nullptr);
    EXPECT_EQ(SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, 0), nullptr);
    EXPECT_EQ(SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, kNaN), nullptr);

    // No blur is the input itself.
    sk_sp<SkImageFilter> offset = SkImageFilters::Offset(1, 2, nullptr);
    EXPECT_EQ(SkImageFilters::Blur(0, 0, offset), offset);
    EXPECT_EQ(SkImageFilters::Blur(0, 0, nullptr), nullptr);
    EXPECT_EQ(SkImageFilters::Compose(nullptr, offset), offset);
    EXPECT_EQ(SkImageFilters::Compose(offset, nullptr), offset);
}

TEST(ImageFilterTest, ComposeRunsTheInnerFilterFirst) {
    // Inner: moved right by 10; outer: cropped to x < 20. The other order would keep the left half.
    sk_sp<SkImageFilter> composed =
        SkImageFilters::Compose(SkImageFilters::Offset(0, 0, nullptr, SkRect::MakeLTRB(0, 0, 20, 100)),
                                SkImageFilters::Offset(10, 0, nullptr));
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(40, 10);
    SkPaint paint;
    paint.setImageFilter(composed);
    surface->getCanvas()->drawRect(SkRect::MakeLTRB(0, 0, 20, 10), paint);
    const std::vector<int> alpha = alphaRow(surface.get(), 5);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(alpha[x], x >= 10 && x < 20 ? 255 : 0) << "at " << x;
    }
}

TEST(ImageFilterTest, CropRectsLimitTheOutput) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(40, 10);
    SkPaint paint;
    paint.setImageFilter(SkImageFilters::Blur(3, 3, nullptr, SkRect::MakeLTRB(12, 0, 28, 10)));
    surface->getCanvas()->drawRect(SkRect::MakeLTRB(10, 0, 30, 10), paint);
    const std::vector<int> alpha = alphaRow(surface.get(), 5);
    for (int x = 0; x < 40; ++x) {
        if (x < 12 || x >= 28) {
            EXPECT_EQ(alpha[x], 0) << "at " << x;
        } else {
            EXPECT_GT(alpha[x], 0) << "at " << x;
        }
    }
}

// skia's filterBounds, as CanvasKit's getOutputBounds reports it (for a local rectangle, which it
// maps to device space first).
TEST(ImageFilterTest, OutputBoundsMatchTheReference) {
    const json blur = {{"kind", "blur"}, {"sigmaX", 3}, {"sigmaY", 1.5}};
    const json shadow = {{"kind", "dropShadowOnly"}, {"dx", 5}, {"dy", -3}, {"sigmaX", 2}, {"sigmaY", 2},
                         {"color", "#000000ff"}};
    const json offset = {{"kind", "offset"}, {"dx", -4}, {"dy", 7}};
    struct Case {
        const char* name;
        json filter;
        sk_sp<SkImageFilter> ours;
        std::vector<float> matrix;
    };
    const std::vector<float> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::vector<float> scale = {2, 0, 10, 0, 0.5f, -3, 0, 0, 1};
    std::vector<Case> cases = {
        {"blur", blur, SkImageFilters::Blur(3, 1.5f, nullptr), identity},
        {"blur-scaled", blur, SkImageFilters::Blur(3, 1.5f, nullptr), scale},
        {"shadow", shadow, SkImageFilters::DropShadowOnly(5, -3, 2, 2, SK_ColorBLACK, nullptr), identity},
        {"offset-scaled", offset, SkImageFilters::Offset(-4, 7, nullptr), scale},
        {"merge",
         {{"kind", "merge"}, {"inputs", {shadow, offset}}},
         SkImageFilters::Merge(SkImageFilters::DropShadowOnly(5, -3, 2, 2, SK_ColorBLACK, nullptr),
                               SkImageFilters::Offset(-4, 7, nullptr)),
         identity},
        {"compose",
         {{"kind", "compose"}, {"outer", blur}, {"inner", offset}},
         SkImageFilters::Compose(SkImageFilters::Blur(3, 1.5f, nullptr),
                                 SkImageFilters::Offset(-4, 7, nullptr)),
         scale},
    };
    json queries = json::array();
    for (const Case& c : cases) {
        queries.push_back(
            {{"op", "filterBounds"}, {"filter", c.filter}, {"rect", {10, 20, 50, 40}}, {"matrix", c.matrix}});
    }
    const json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::vector<float>& m = cases[i].matrix;
        SkMatrix matrix = SkMatrix::MakeAll(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
        SkIRect device = matrix.mapRect(SkRect::MakeLTRB(10, 20, 50, 40)).roundOut();
        SkIRect bounds = cases[i].ours->filterBounds(device, matrix, SkImageFilter::kForward_MapDirection);
        ASSERT_TRUE(answers[i].is_array()) << answers[i].dump();
        EXPECT_EQ(bounds, SkIRect::MakeLTRB(answers[i][0], answers[i][1], answers[i][2], answers[i][3]));
    }
}

} // namespace
