#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkRRect.h"

#include <gtest/gtest.h>

namespace {

SkBitmap makeBitmap(int width, int height) {
    SkBitmap bitmap;
    EXPECT_TRUE(bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(width, height)));
    bitmap.eraseColor(SK_ColorTRANSPARENT);
    return bitmap;
}

TEST(CanvasState, SaveAndRestoreTrackCountsAndUndoMatrixAndClip) {
    SkBitmap bitmap = makeBitmap(100, 100);
    SkCanvas canvas(bitmap);
    EXPECT_EQ(canvas.getSaveCount(), 1);
    EXPECT_EQ(canvas.save(), 1);
    canvas.translate(10, 20);
    canvas.clipRect(SkRect::MakeLTRB(0, 0, 30, 30));
    EXPECT_EQ(canvas.saveLayer(nullptr, nullptr), 2);
    EXPECT_EQ(canvas.saveLayerAlpha(nullptr, 128), 3);
    EXPECT_EQ(canvas.getSaveCount(), 4);
    EXPECT_EQ(canvas.getDeviceClipBounds(), SkIRect::MakeLTRB(10, 20, 40, 50));

    canvas.restoreToCount(2);
    EXPECT_EQ(canvas.getSaveCount(), 2);
    canvas.restore();
    EXPECT_EQ(canvas.getSaveCount(), 1);
    EXPECT_TRUE(canvas.getTotalMatrix().isIdentity());
    EXPECT_EQ(canvas.getDeviceClipBounds(), SkIRect::MakeWH(100, 100));

    // The initial state cannot be popped.
    canvas.restore();
    canvas.restoreToCount(-5);
    EXPECT_EQ(canvas.getSaveCount(), 1);
}

TEST(CanvasState, MatrixCallsConcatenateInLocalOrder) {
    SkBitmap bitmap = makeBitmap(10, 10);
    SkCanvas canvas(bitmap);
    canvas.translate(5, 6);
    canvas.scale(2, 3);
    canvas.rotate(90);
    EXPECT_EQ(canvas.getTotalMatrix().mapPoint({1, 0}), SkPoint::Make(5, 9));
    canvas.skew(1, 0);
    canvas.concat(SkM44::Translate(1, 0));
    SkMatrix expected = SkMatrix::Translate(5, 6) * SkMatrix::Scale(2, 3) * SkMatrix::RotateDeg(90) *
                        SkMatrix::Skew(1, 0) * SkMatrix::Translate(1, 0);
    SkMatrix actual = canvas.getTotalMatrix();
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << i;
    }

    SkMatrix perspective = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1);
    canvas.setMatrix(perspective);
    EXPECT_EQ(canvas.getTotalMatrix(), perspective);
    EXPECT_EQ(canvas.getLocalToDevice(), SkM44(perspective));
    canvas.resetMatrix();
    EXPECT_TRUE(canvas.getTotalMatrix().isIdentity());
}

TEST(CanvasState, ClipBoundsFollowEachKindOfClip) {
    struct Case {
        const char* name;
        std::function<void(SkCanvas&)> clip;
        SkIRect deviceBounds;
    };
    const Case cases[] = {
        {"rect rounds its edges", [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(10.4f, 10.6f, 50.5f, 60)); },
         SkIRect::MakeLTRB(10, 11, 51, 60)},
        {"anti-aliased rect covers its partial pixels",
         [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(10.4f, 10.6f, 50.5f, 60), true); },
         SkIRect::MakeLTRB(10, 10, 51, 60)},
        {"scaled rect",
         [](SkCanvas& c) {
             c.scale(2, 2);
             c.clipRect(SkRect::MakeLTRB(5, 5, 10, 20));
         },
         SkIRect::MakeLTRB(10, 10, 20, 40)},
        {"rotated rect becomes a path",
         [](SkCanvas& c) {
             c.rotate(45, 50, 50);
             c.clipRect(SkRect::MakeLTRB(40, 40, 60, 60));
         },
         SkIRect::MakeLTRB(35, 35, 65, 65)},
        {"oval", [](SkCanvas& c) { c.clipRRect(SkRRect::MakeOval(SkRect::MakeLTRB(20, 30, 40, 50)), true); },
         SkIRect::MakeLTRB(20, 30, 40, 50)},
        {"path", [](SkCanvas& c) { c.clipPath(SkPath::Circle(50, 50, 10)); },
         SkIRect::MakeLTRB(40, 40, 60, 60)},
        {"difference keeps the bounds",
         [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(20, 20, 30, 30), SkClipOp::kDifference); },
         SkIRect::MakeWH(100, 100)},
        {"difference covering everything empties",
         [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(-5, -5, 200, 200), SkClipOp::kDifference); },
         SkIRect::MakeEmpty()},
        {"disjoint rects empty",
         [](SkCanvas& c) {
             c.clipRect(SkRect::MakeLTRB(0, 0, 10, 10));
             c.clipRect(SkRect::MakeLTRB(20, 20, 30, 30));
         },
         SkIRect::MakeEmpty()},
        {"non-finite rect empties", [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(0, 0, NAN, 10)); },
         SkIRect::MakeEmpty()},
        {"non-finite difference leaves the clip",
         [](SkCanvas& c) { c.clipRect(SkRect::MakeLTRB(0, 0, NAN, 10), SkClipOp::kDifference); },
         SkIRect::MakeWH(100, 100)},
        {"non-finite path empties",
         [](SkCanvas& c) { c.clipPath(SkPath().moveTo(0, 0).lineTo(INFINITY, 5).lineTo(0, 9)); },
         SkIRect::MakeEmpty()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SkBitmap bitmap = makeBitmap(100, 100);
        SkCanvas canvas(bitmap);
        test.clip(canvas);
        EXPECT_EQ(canvas.getDeviceClipBounds(), test.deviceBounds);
    }
}

TEST(CanvasState, LocalClipBoundsAndQuickRejectWorkInLocalCoordinates) {
    SkBitmap bitmap = makeBitmap(100, 100);
    SkCanvas canvas(bitmap);
    canvas.clipRect(SkRect::MakeLTRB(20, 20, 60, 60));
    canvas.translate(10, 10);
    canvas.scale(2, 2);
    // Device clip outset by a pixel, mapped back: (19 - 10) / 2 ... (61 - 10) / 2.
    EXPECT_EQ(canvas.getLocalClipBounds(), SkRect::MakeLTRB(4.5f, 4.5f, 25.5f, 25.5f));

    struct Case {
        SkRect rect;
        bool rejected;
    };
    const Case cases[] = {
        {SkRect::MakeLTRB(0, 0, 4, 4), true},  // device 10..18, left of the clip
        {SkRect::MakeLTRB(0, 0, 5, 5), false}, // device 10..20 touches the outset
        {SkRect::MakeLTRB(10, 10, 12, 12), false},
        {SkRect::MakeLTRB(26, 0, 30, 30), true},  // device 62.. right of the clip
        {SkRect::MakeLTRB(12, 12, 12, 12), true}, // inside, but without area, as skia decides
        {SkRect::MakeLTRB(12, 10, 12, 20), true},
        {SkRect::MakeLTRB(10, 12, 20, 12), true},
        {SkRect::MakeLTRB(0, 0, NAN, 10), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.rect.fLeft << "," << test.rect.fTop << "," << test.rect.fRight);
        EXPECT_EQ(canvas.quickReject(test.rect), test.rejected);
    }
    SkPath inverse = SkPath::Rect(SkRect::MakeLTRB(200, 200, 210, 210));
    EXPECT_TRUE(canvas.quickReject(inverse));
    inverse.toggleInverseFillType();
    EXPECT_FALSE(canvas.quickReject(inverse));

    canvas.clipRect(SkRect::MakeEmpty());
    EXPECT_TRUE(canvas.getLocalClipBounds().isEmpty());
    EXPECT_TRUE(canvas.quickReject(SkRect::MakeLTRB(10, 10, 12, 12)));
}

TEST(CanvasState, LayerBoundsLimitTheClipUntilRestore) {
    SkBitmap bitmap = makeBitmap(100, 100);
    SkCanvas canvas(bitmap);
    canvas.translate(10, 0);
    SkRect bounds = SkRect::MakeLTRB(0, 5, 20.5f, 30);
    canvas.saveLayer(&bounds, nullptr);
    EXPECT_EQ(canvas.getDeviceClipBounds(), SkIRect::MakeLTRB(10, 5, 31, 30));
    canvas.restore();
    EXPECT_EQ(canvas.getDeviceClipBounds(), SkIRect::MakeWH(100, 100));
}

TEST(CanvasState, ALayerIsCompositedOnceWhateverIsSavedInsideIt) {
    SkBitmap bitmap = makeBitmap(4, 4);
    SkCanvas canvas(bitmap);
    SkPaint gamma;
    gamma.setColorFilter(SkColorFilters::LinearToSRGBGamma());
    canvas.saveLayer(nullptr, &gamma);
    canvas.save();
    canvas.translate(1, 0);
    canvas.drawColor(0xff808080);
    canvas.restore();
    canvas.restore();
    EXPECT_EQ(bitmap.getColor(1, 1), 0xffbcbcbc);
}

TEST(CanvasState, EachLayerStartsTransparentWhenPixelsAreReused) {
    SkBitmap bitmap = makeBitmap(8, 8);
    SkCanvas canvas(bitmap);
    SkPaint red;
    red.setColor(SK_ColorRED);
    canvas.saveLayer(nullptr, nullptr);
    canvas.drawRect(SkRect::MakeLTRB(0, 0, 4, 8), red);
    canvas.restore();
    EXPECT_EQ(bitmap.getColor(1, 1), SK_ColorRED);
    canvas.clear(SK_ColorTRANSPARENT);
    // A layer of the same size again, composited without drawing into it.
    canvas.saveLayer(nullptr, nullptr);
    canvas.restore();
    EXPECT_EQ(bitmap.getColor(1, 1), SK_ColorTRANSPARENT);
}

} // namespace
