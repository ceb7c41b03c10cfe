#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/core/SkVertices.h"

#include <gtest/gtest.h>

namespace {

SkColor4f colorAt(SkSurface& surface, int x, int y) {
    SkPixmap pixmap;
    EXPECT_TRUE(surface.peekPixels(&pixmap));
    return pixmap.getColor4f(x, y);
}

TEST(Vertices, MakeCopyRejectsMalformedMeshes) {
    const SkPoint positions[] = {{0, 0}, {1, 0}, {0, 1}};
    const uint16_t goodIndices[] = {0, 1, 2};
    const uint16_t badIndices[] = {0, 1, 3};
    EXPECT_NE(SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, 3, positions, nullptr, nullptr, 3,
                                   goodIndices),
              nullptr);
    EXPECT_EQ(SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, 3, positions, nullptr, nullptr, 3,
                                   badIndices),
              nullptr);
    EXPECT_EQ(SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, -1, positions, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(SkVertices::MakeCopy(static_cast<SkVertices::VertexMode>(7), 3, positions, nullptr, nullptr),
              nullptr);

    sk_sp<SkVertices> mesh =
        SkVertices::MakeCopy(SkVertices::kTriangleFan_VertexMode, 3, positions, nullptr, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->bounds(), SkRect::MakeWH(1, 1));

    SkVertices::Builder builder(SkVertices::kTriangles_VertexMode, 3, 0, SkVertices::kHasColors_BuilderFlag);
    ASSERT_TRUE(builder.isValid());
    EXPECT_EQ(builder.texCoords(), nullptr);
    EXPECT_NE(builder.colors(), nullptr);
    EXPECT_NE(builder.detach(), nullptr);
    EXPECT_EQ(builder.detach(), nullptr);
}

TEST(Vertices, TriangleInterpolatesVertexColoursPerPixel) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(64, 64);
    // A right triangle whose colours vary linearly: red at the origin, green along x, blue along y,
    // kept as they are by kDst.
    const SkPoint positions[] = {{0, 0}, {64, 0}, {0, 64}};
    const SkColor colors[] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE};
    sk_sp<SkVertices> mesh =
        SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, 3, positions, nullptr, colors);
    surface->getCanvas()->drawVertices(mesh, SkBlendMode::kDst, SkPaint());

    struct Case {
        int x;
        int y;
    };
    for (Case test : {Case{0, 0}, Case{10, 20}, Case{40, 10}, Case{5, 50}, Case{31, 31}}) {
        SCOPED_TRACE(testing::Message() << test.x << "," << test.y);
        float u = (test.x + 0.5f) / 64;
        float v = (test.y + 0.5f) / 64;
        SkColor4f actual = colorAt(*surface, test.x, test.y);
        EXPECT_NEAR(actual.fR, 1 - u - v, 1.0f / 255);
        EXPECT_NEAR(actual.fG, u, 1.0f / 255);
        EXPECT_NEAR(actual.fB, v, 1.0f / 255);
        EXPECT_EQ(actual.fA, 1);
    }
    // Centres on the far side of the hypotenuse stay untouched.
    EXPECT_EQ(colorAt(*surface, 32, 32).fA, 0);
    EXPECT_EQ(colorAt(*surface, 63, 63).fA, 0);
}

TEST(Vertices, StripAndFanShareEdgesWithoutGapsOrOverlaps) {
    const SkPoint square[] = {{2, 2}, {30, 3}, {3, 29}, {29, 30}};
    const SkPoint fan[] = {{16, 16}, {2, 2}, {30, 3}, {29, 30}, {3, 29}, {2, 2}};
    struct Case {
        const char* name;
        SkVertices::VertexMode mode;
        const SkPoint* points;
        int count;
    };
    const Case cases[] = {{"strip", SkVertices::kTriangleStrip_VertexMode, square, 4},
                          {"fan", SkVertices::kTriangleFan_VertexMode, fan, 6}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(32, 32);
        SkPaint paint;
        paint.setColor(SkColorSetARGB(0x80, 0, 0, 0));
        paint.setBlendMode(SkBlendMode::kPlus);
        surface->getCanvas()->drawVertices(
            SkVertices::MakeCopy(test.mode, test.count, test.points, nullptr, nullptr),
            SkBlendMode::kModulate, paint);
        // With additive blending any pixel drawn twice would reach full alpha.
        SkPixmap pixmap;
        ASSERT_TRUE(surface->peekPixels(&pixmap));
        int drawn = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                uint32_t alpha = SkColorGetA(pixmap.getColor(x, y));
                EXPECT_TRUE(alpha == 0 || alpha == 0x80) << x << "," << y << " alpha " << alpha;
                drawn += alpha != 0;
            }
        }
        EXPECT_GT(drawn, 600);
    }
}

TEST(Vertices, ShaderIsReadAtTextureCoordinatesAndBlendedWithColours) {
    // Two texels: red on the left, green on the right.
    SkBitmap texture;
    ASSERT_TRUE(texture.tryAllocPixels(SkImageInfo::MakeN32Premul(2, 1)));
    *texture.getAddr32(0, 0) = SkPreMultiplyColor(SK_ColorRED);
    *texture.getAddr32(1, 0) = SkPreMultiplyColor(SkColorSetARGB(0xFF, 0, 0x80, 0));
    SkPaint paint;
    paint.setShader(
        texture.asImage()->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions()));

    // A quad from two triangles whose texture spans the two texels along x.
    const SkPoint positions[] = {{0, 0}, {40, 0}, {0, 20}, {40, 20}};
    const SkPoint texs[] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    const SkColor gray = SkColorSetARGB(0xFF, 0x80, 0x80, 0x80);
    const SkColor colors[] = {gray, gray, gray, gray};
    struct Case {
        SkBlendMode mode;
        bool withColors;
        SkColor4f left;
        SkColor4f right;
    };
    const float g = 0x80 / 255.0f;
    const Case cases[] = {
        {SkBlendMode::kModulate, true, {g, 0, 0, 1}, {0, g * g, 0, 1}},
        {SkBlendMode::kSrc, true, {1, 0, 0, 1}, {0, g, 0, 1}},
        {SkBlendMode::kDst, true, {g, g, g, 1}, {g, g, g, 1}},
        {SkBlendMode::kModulate, false, {1, 0, 0, 1}, {0, g, 0, 1}},
        {SkBlendMode::kSrcOver, false, {1, 0, 0, 1}, {0, g, 0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << SkBlendMode_Name(test.mode) << (test.withColors ? " with colours" : ""));
        sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(40, 20);
        sk_sp<SkVertices> mesh = SkVertices::MakeCopy(SkVertices::kTriangleStrip_VertexMode, 4, positions,
                                                      texs, test.withColors ? colors : nullptr);
        surface->getCanvas()->drawVertices(mesh, test.mode, paint);
        for (auto [x, expected] : {std::pair{5, test.left}, std::pair{35, test.right}}) {
            SkColor4f actual = colorAt(*surface, x, 10);
            EXPECT_NEAR(actual.fR, expected.fR, 1.0f / 255) << x;
            EXPECT_NEAR(actual.fG, expected.fG, 1.0f / 255) << x;
            EXPECT_NEAR(actual.fB, expected.fB, 1.0f / 255) << x;
            EXPECT_NEAR(actual.fA, expected.fA, 1.0f / 255) << x;
        }
    }
}

} // namespace
