#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

sk_sp<SkSurface> makeSurface(int width, int height) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(width, height);
    EXPECT_NE(surface, nullptr);
    return surface;
}

SkColor pixel(SkSurface& surface, int x, int y) {
    SkPixmap pixmap;
    EXPECT_TRUE(surface.peekPixels(&pixmap));
    return pixmap.getColor(x, y);
}

int countPixels(SkSurface& surface, SkColor color) {
    int count = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            count += pixel(surface, x, y) == color;
        }
    }
    return count;
}

void expectChannelsNear(SkColor actual, SkColor expected, int tolerance) {
    EXPECT_NEAR(static_cast<int>(SkColorGetA(actual)), static_cast<int>(SkColorGetA(expected)), tolerance);
    EXPECT_NEAR(static_cast<int>(SkColorGetR(actual)), static_cast<int>(SkColorGetR(expected)), tolerance);
    EXPECT_NEAR(static_cast<int>(SkColorGetG(actual)), static_cast<int>(SkColorGetG(expected)), tolerance);
    EXPECT_NEAR(static_cast<int>(SkColorGetB(actual)), static_cast<int>(SkColorGetB(expected)), tolerance);
}

SkPaint colorPaint(SkColor color, bool antiAlias = false) {
    SkPaint paint;
    paint.setColor(color);
    paint.setAntiAlias(antiAlias);
    return paint;
}

TEST(CanvasDraw, OpaqueRectsCoverExactlyTheirPixels) {
    struct Case {
        const char* name;
        SkRect rect;
        bool antiAlias;
        int pixels;
    };
    const Case cases[] = {
        {"aligned", SkRect::MakeXYWH(3, 4, 10, 10), false, 100},
        {"aligned anti-aliased", SkRect::MakeXYWH(3, 4, 10, 10), true, 100},
        {"half-pixel edges round", SkRect::MakeXYWH(3.5f, 4.5f, 10, 10), false, 100},
        {"clipped by the surface", SkRect::MakeXYWH(-5, -5, 10, 10), false, 25},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        sk_sp<SkSurface> surface = makeSurface(20, 20);
        surface->getCanvas()->drawRect(test.rect, colorPaint(SK_ColorRED, test.antiAlias));
        EXPECT_EQ(countPixels(*surface, SK_ColorRED), test.pixels);
        EXPECT_EQ(countPixels(*surface, SK_ColorTRANSPARENT), 400 - test.pixels);
    }
}

TEST(CanvasDraw, HalfCoveredEdgePixelIsHalfStrength) {
    sk_sp<SkSurface> surface = makeSurface(10, 10);
    surface->getCanvas()->drawRect(SkRect::MakeLTRB(2, 2, 5.5f, 6), colorPaint(SK_ColorBLACK, true));
    EXPECT_EQ(pixel(*surface, 4, 3), SK_ColorBLACK);
    EXPECT_NEAR(static_cast<int>(SkColorGetA(pixel(*surface, 5, 3))), 128, 1);
    EXPECT_EQ(pixel(*surface, 6, 3), SK_ColorTRANSPARENT);
}

TEST(CanvasDraw, ClearAndDrawColorFollowTheClipAndMode) {
    sk_sp<SkSurface> surface = makeSurface(8, 8);
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear(SK_ColorBLUE);
    EXPECT_EQ(countPixels(*surface, SK_ColorBLUE), 64);

    canvas->save();
    canvas->clipRect(SkRect::MakeLTRB(0, 0, 4, 8));
    canvas->clear(SkColorSetARGB(0x80, 0xFF, 0, 0));
    canvas->restore();
    // kSrc replaces: the left half holds the half-transparent red itself.
    expectChannelsNear(pixel(*surface, 1, 1), SkColorSetARGB(0x80, 0xFF, 0, 0), 1);
    EXPECT_EQ(pixel(*surface, 6, 1), SK_ColorBLUE);

    // Source-over blends over what is there.
    canvas->drawColor(SkColorSetARGB(0x80, 0, 0xFF, 0));
    expectChannelsNear(pixel(*surface, 6, 1), SkColorSetARGB(0xFF, 0, 0x80, 0x7F), 1);

    canvas->drawColor(SK_ColorWHITE, SkBlendMode::kClear);
    EXPECT_EQ(countPixels(*surface, SK_ColorTRANSPARENT), 64);
}

TEST(CanvasDraw, DifferenceClipLeavesAHole) {
    sk_sp<SkSurface> surface = makeSurface(10, 10);
    SkCanvas* canvas = surface->getCanvas();
    canvas->clipRect(SkRect::MakeLTRB(2, 2, 5, 5), SkClipOp::kDifference);
    canvas->drawPaint(colorPaint(SK_ColorGREEN));
    EXPECT_EQ(countPixels(*surface, SK_ColorGREEN), 91);
    EXPECT_EQ(pixel(*surface, 3, 3), SK_ColorTRANSPARENT);
    EXPECT_EQ(pixel(*surface, 5, 5), SK_ColorGREEN);
}

TEST(CanvasDraw, AntiAliasedClipScalesCoverage) {
    sk_sp<SkSurface> surface = makeSurface(10, 10);
    SkCanvas* canvas = surface->getCanvas();
    canvas->save();
    canvas->clipRect(SkRect::MakeLTRB(0, 0, 4.5f, 10), true);
    canvas->drawRect(SkRect::MakeLTRB(0, 0, 10, 10), colorPaint(SK_ColorBLACK));
    EXPECT_EQ(pixel(*surface, 3, 5), SK_ColorBLACK);
    EXPECT_NEAR(static_cast<int>(SkColorGetA(pixel(*surface, 4, 5))), 128, 1);
    EXPECT_EQ(pixel(*surface, 5, 5), SK_ColorTRANSPARENT);

    // Edges within an eighth of a pixel of whole pixels clip whole pixels.
    canvas->restore();
    canvas->clear(SK_ColorTRANSPARENT);
    canvas->clipRect(SkRect::MakeLTRB(0.1f, 0, 4.9f, 10), true);
    canvas->drawPaint(colorPaint(SK_ColorBLACK));
    EXPECT_EQ(pixel(*surface, 0, 5), SK_ColorBLACK);
    EXPECT_EQ(pixel(*surface, 4, 5), SK_ColorBLACK);
    EXPECT_EQ(pixel(*surface, 5, 5), SK_ColorTRANSPARENT);
}

TEST(CanvasDraw, LayersCompositeWithTheirAlphaAndMode) {
    struct Case {
        const char* name;
        SkCanvas::SaveLayerFlags flags;
    };
    for (const Case& test : {Case{"8888 layer", 0}, Case{"half-float layer", SkCanvas::kF16ColorType}}) {
        SCOPED_TRACE(test.name);
        sk_sp<SkSurface> surface = makeSurface(10, 10);
        SkCanvas* canvas = surface->getCanvas();
        SkPaint layerPaint;
        layerPaint.setAlphaf(0.5f);
        canvas->saveLayer(SkCanvas::SaveLayerRec(nullptr, &layerPaint, test.flags));
        canvas->drawRect(SkRect::MakeLTRB(0, 0, 5, 10), colorPaint(SK_ColorRED));
        // Drawn twice inside the layer, still drawn once onto the surface.
        canvas->drawRect(SkRect::MakeLTRB(0, 0, 5, 10), colorPaint(SK_ColorRED));
        EXPECT_EQ(pixel(*surface, 1, 1), SK_ColorTRANSPARENT);
        canvas->restore();
        SkColor composited = pixel(*surface, 1, 1);
        EXPECT_NEAR(static_cast<int>(SkColorGetA(composited)), 128, 1);
        EXPECT_EQ(SkColorGetR(composited), 255u);
        EXPECT_EQ(pixel(*surface, 7, 1), SK_ColorTRANSPARENT);
    }

    // An anti-aliased clip's coverage applies once: when the layer is composited if the clip came
    // first, to the draws inside if it came within.
    for (bool clipFirst : {true, false}) {
        SCOPED_TRACE(clipFirst ? "clip, then layer" : "layer, then clip");
        sk_sp<SkSurface> clipped = makeSurface(4, 1);
        SkCanvas* c = clipped->getCanvas();
        c->clear(SK_ColorWHITE);
        SkPaint replace;
        replace.setBlendMode(SkBlendMode::kSrc);
        if (clipFirst) {
            c->clipRect(SkRect::MakeLTRB(0.5f, 0, 4, 1), true);
        }
        c->saveLayer(nullptr, &replace);
        if (!clipFirst) {
            c->clipRect(SkRect::MakeLTRB(0.5f, 0, 4, 1), true);
        }
        c->drawPaint(colorPaint(SK_ColorBLACK));
        c->restore();
        expectChannelsNear(pixel(*clipped, 0, 0),
                           clipFirst ? SkColorSetARGB(0xFF, 0x7F, 0x7F, 0x7F) : SkColorSetARGB(0x80, 0, 0, 0),
                           1);
        EXPECT_EQ(pixel(*clipped, 1, 0), SK_ColorBLACK);
    }

    // A canvas going away composites the layers still open.
    SkBitmap bitmap;
    ASSERT_TRUE(bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(4, 4)));
    bitmap.eraseColor(SK_ColorTRANSPARENT);
    {
        SkCanvas open(bitmap);
        open.saveLayerAlpha(nullptr, 255);
        open.clear(SK_ColorRED);
    }
    EXPECT_EQ(bitmap.getColor(2, 2), SK_ColorRED);

    // A kSrc layer replaces what lies under its bounds.
    sk_sp<SkSurface> surface = makeSurface(10, 10);
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear(SK_ColorBLUE);
    SkPaint replace;
    replace.setBlendMode(SkBlendMode::kSrc);
    SkRect bounds = SkRect::MakeLTRB(0, 0, 5, 10);
    canvas->saveLayer(&bounds, &replace);
    canvas->drawRect(SkRect::MakeLTRB(0, 0, 2, 10), colorPaint(SK_ColorRED));
    canvas->restore();
    EXPECT_EQ(pixel(*surface, 1, 1), SK_ColorRED);
    EXPECT_EQ(pixel(*surface, 3, 1), SK_ColorTRANSPARENT);
    EXPECT_EQ(pixel(*surface, 7, 1), SK_ColorBLUE);
}

TEST(CanvasDraw, ReadPixelsConvertsToEachColorType) {
    sk_sp<SkSurface> surface = makeSurface(4, 4);
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear(SkColorSetARGB(0xFF, 0x20, 0x40, 0x80));
    canvas->drawRect(SkRect::MakeLTRB(2, 0, 4, 4), colorPaint(SkColorSetARGB(0x80, 0xFF, 0, 0)));
    struct Case {
        SkColorType colorType;
        SkAlphaType alphaType;
    };
    const Case cases[] = {
        {kBGRA_8888_SkColorType, kPremul_SkAlphaType},   {kRGBA_8888_SkColorType, kPremul_SkAlphaType},
        {kRGBA_8888_SkColorType, kUnpremul_SkAlphaType}, {kRGBA_F16_SkColorType, kPremul_SkAlphaType},
        {kRGBA_F32_SkColorType, kPremul_SkAlphaType},    {kAlpha_8_SkColorType, kPremul_SkAlphaType},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.colorType << "/" << test.alphaType);
        SkBitmap bitmap;
        ASSERT_TRUE(bitmap.tryAllocPixels(SkImageInfo::Make(2, 2, test.colorType, test.alphaType)));
        ASSERT_TRUE(canvas->readPixels(bitmap, 1, 1));
        for (int x = 0; x < 2; ++x) {
            SkColor expected = pixel(*surface, 1 + x, 1);
            if (test.colorType == kAlpha_8_SkColorType) {
                EXPECT_EQ(SkColorGetA(bitmap.getColor(x, 0)), SkColorGetA(expected));
            } else {
                expectChannelsNear(bitmap.getColor(x, 0), expected, 1);
            }
        }
    }
    SkBitmap outside;
    ASSERT_TRUE(outside.tryAllocPixels(SkImageInfo::MakeN32Premul(2, 2)));
    EXPECT_FALSE(canvas->readPixels(outside, 10, 10));
}

TEST(CanvasDraw, ImagesDrawAtTheirOffsetWithPaintAlpha) {
    sk_sp<SkSurface> source = makeSurface(2, 2);
    source->getCanvas()->clear(SK_ColorRED);
    source->getCanvas()->drawRect(SkRect::MakeLTRB(1, 0, 2, 2), colorPaint(SK_ColorGREEN));
    sk_sp<SkImage> image = source->makeImageSnapshot();
    ASSERT_NE(image, nullptr);

    sk_sp<SkSurface> surface = makeSurface(6, 6);
    SkCanvas* canvas = surface->getCanvas();
    canvas->drawImage(image, 2, 3);
    EXPECT_EQ(pixel(*surface, 2, 3), SK_ColorRED);
    EXPECT_EQ(pixel(*surface, 3, 4), SK_ColorGREEN);
    EXPECT_EQ(countPixels(*surface, SK_ColorTRANSPARENT), 32);

    struct Case {
        SkBlendMode mode;
        int alpha;
    };
    // A replacing mode still applies the paint's alpha rather than copying the pixels.
    for (Case test :
         {Case{SkBlendMode::kSrcOver, 128}, Case{SkBlendMode::kSrc, 128}, Case{SkBlendMode::kDstIn, 0}}) {
        SCOPED_TRACE(SkBlendMode_Name(test.mode));
        canvas->clear(SK_ColorTRANSPARENT);
        SkPaint half;
        half.setAlphaf(0.5f);
        half.setBlendMode(test.mode);
        canvas->drawImage(image, 0, 0, SkSamplingOptions(), &half);
        EXPECT_NEAR(static_cast<int>(SkColorGetA(pixel(*surface, 0, 0))), test.alpha, 1);
    }

    // Scaled through a shader: each source pixel covers a 2x2 block.
    canvas->clear(SK_ColorTRANSPARENT);
    canvas->drawImageRect(image, SkRect::MakeWH(4, 4), SkSamplingOptions());
    EXPECT_EQ(pixel(*surface, 1, 1), SK_ColorRED);
    EXPECT_EQ(pixel(*surface, 2, 1), SK_ColorGREEN);
    EXPECT_EQ(pixel(*surface, 4, 1), SK_ColorTRANSPARENT);
}

TEST(CanvasDraw, AlphaOnlyImagesMaskThePaintColour) {
    SkBitmap mask;
    ASSERT_TRUE(mask.tryAllocPixels(SkImageInfo::MakeA8(2, 1)));
    *mask.getAddr8(0, 0) = 0xFF;
    *mask.getAddr8(1, 0) = 0x40;
    sk_sp<SkSurface> surface = makeSurface(4, 2);
    SkPaint paint = colorPaint(SK_ColorBLUE);
    // Scaled, so the image goes through sampling rather than a straight copy.
    surface->getCanvas()->drawImageRect(mask.asImage(), SkRect::MakeWH(4, 2), SkSamplingOptions(), &paint);
    EXPECT_EQ(pixel(*surface, 0, 0), SK_ColorBLUE);
    expectChannelsNear(pixel(*surface, 3, 1), SkColorSetARGB(0x40, 0, 0, 0xFF), 1);
}

TEST(CanvasDraw, StrokesHairlinesAndPointsCoverTheirPixels) {
    sk_sp<SkSurface> surface = makeSurface(20, 20);
    SkCanvas* canvas = surface->getCanvas();
    SkPaint stroke = colorPaint(SK_ColorBLACK);
    stroke.setStyle(SkPaint::kStroke_Style);
    stroke.setStrokeWidth(2);
    canvas->drawRect(SkRect::MakeLTRB(5, 5, 15, 15), stroke);
    EXPECT_EQ(countPixels(*surface, SK_ColorBLACK), 12 * 12 - 8 * 8);

    canvas->clear(SK_ColorTRANSPARENT);
    SkPaint hairline = colorPaint(SK_ColorBLACK);
    canvas->drawLine(2, 3.5f, 12, 3.5f, hairline);
    EXPECT_GE(countPixels(*surface, SK_ColorBLACK), 10);
    EXPECT_LE(countPixels(*surface, SK_ColorBLACK), 11);
    EXPECT_EQ(pixel(*surface, 5, 3), SK_ColorBLACK);

    canvas->clear(SK_ColorTRANSPARENT);
    const SkPoint points[] = {{2.5f, 2.5f}, {10.5f, 10.5f}};
    SkPaint square = colorPaint(SK_ColorBLACK);
    square.setStrokeWidth(3);
    canvas->drawPoints(SkCanvas::kPoints_PointMode, 2, points, square);
    EXPECT_EQ(countPixels(*surface, SK_ColorBLACK), 2 * 9);
}

TEST(CanvasDraw, ThinAntiAliasedStrokesDrawAsFadedHairlines) {
    SkPath diagonal = SkPath().moveTo(2, 3).lineTo(17, 11);
    SkPaint thin = colorPaint(SK_ColorBLACK, true);
    thin.setStyle(SkPaint::kStroke_Style);
    thin.setStrokeWidth(0.5f);
    sk_sp<SkSurface> stroked = makeSurface(20, 20);
    stroked->getCanvas()->scale(1, 1.5f);
    stroked->getCanvas()->drawPath(diagonal, thin);

    // Device widths 0.5 and 0.75 average to 0.625 of a hairline's alpha.
    SkPaint hairline = thin;
    hairline.setStrokeWidth(0);
    hairline.setAlpha(255 * static_cast<int>(0.625f * 256) >> 8);
    sk_sp<SkSurface> expected = makeSurface(20, 20);
    expected->getCanvas()->scale(1, 1.5f);
    expected->getCanvas()->drawPath(diagonal, hairline);

    int drawn = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(pixel(*stroked, x, y), pixel(*expected, x, y)) << x << "," << y;
            drawn += pixel(*stroked, x, y) != SK_ColorTRANSPARENT;
        }
    }
    EXPECT_GT(drawn, 15);
}

} // namespace
