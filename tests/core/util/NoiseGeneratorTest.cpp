#include "core/util/NoiseGenerator.h"
#include "core/util/NoiseTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(NoiseGenerator, SeedingBuildsTheStoredPermutation) {
    NoiseGenerator g;
    EXPECT_EQ(g.seed(), 1337);
    const uint8_t head[] = {92, 190, 169, 155, 245, 246, 206, 17};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g.permutation()[i], head[i]) << i;
    for (int i = 1; i < 256; ++i)
        ASSERT_EQ(g.permutation()[i + 256], g.permutation()[i]) << i;
    // Draws reach one past the first half, so exchanges with entry 256 leave it apart from entry 0.
    EXPECT_EQ(g.permutation()[256], 195);
}

TEST(NoiseGenerator, ConstantTablesHoldTheirStoredValues) {
    using namespace orrery::noise;
    const double valueHead[] = {0.3490196078, 0.4352941176,  -0.4509803922, 0.6392156863,
                                0.5843137255, -0.1215686275, 0.7176470588,  -0.1058823529};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kValueTable[i], valueHead[i]) << i;
    // Every odd multiple of 1/255 from -1 to 1 exactly once.
    std::vector<long> multiples;
    for (double v : kValueTable)
        multiples.push_back(std::lround(v * 255));
    std::sort(multiples.begin(), multiples.end());
    for (int m = 0; m < 256; ++m)
        ASSERT_EQ(multiples[m], 2 * m - 255) << m;

    const CellOffset2 head2[] = {{-0.6440658039, 0.7649700911},
                                 {-0.08028078721, 0.9967722885},
                                 {0.9983546168, 0.05734160033},
                                 {0.9869492062, -0.1610318741}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kCellOffsets2[i].x, head2[i].x) << i;
        EXPECT_EQ(kCellOffsets2[i].y, head2[i].y) << i;
    }
    const CellOffset3 head3[] = {{0.3752498686, -0.6760585049, -0.6341391283},
                                 {0.687188096, -0.09136176499, -0.7207118346}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kCellOffsets3[i].x, head3[i].x) << i;
        EXPECT_EQ(kCellOffsets3[i].y, head3[i].y) << i;
        EXPECT_EQ(kCellOffsets3[i].z, head3[i].z) << i;
    }
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const CellOffset2& c2 = kCellOffsets2[i];
        const CellOffset3& c3 = kCellOffsets3[i];
        EXPECT_NEAR(c2.x * c2.x + c2.y * c2.y, 1.0, 1e-9);
        EXPECT_NEAR(c3.x * c3.x + c3.y * c3.y + c3.z * c3.z, 1.0, 1e-9);
    }
}

TEST(NoiseGenerator, TablesDependOnTheSeedAlone) {
    // Seed 16 draws entry 256 in its very first exchange, before seeding writes it.
    NoiseGenerator fresh;
    fresh.setSeed(16);
    NoiseGenerator reseeded;
    reseeded.setSeed(591);
    reseeded.setSeed(16);
    EXPECT_EQ(reseeded.permutation(), fresh.permutation());
    EXPECT_EQ(reseeded.getNoise2D(123.4, -56.7), fresh.getNoise2D(123.4, -56.7));
}

TEST(NoiseGenerator, FractalBoundingFollowsOctavesAndGain) {
    NoiseGenerator g;
    EXPECT_EQ(g.fractalBounding(), 0.5714285969734192);
    g.setOctaves(1);
    EXPECT_EQ(g.fractalBounding(), 1.0);
    g.setOctaves(3);
    g.setGain(1.0);
    EXPECT_EQ(g.fractalBounding(), static_cast<double>(1.0f / 3.0f));
}

TEST(NoiseGenerator, LatticeZerosAndOrigin) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    g.setNoiseType(NoiseGenerator::Perlin);
    const double lattice[][3] = {{0, 0, 0}, {3, -2, 7}, {-1, -1, -1}, {255, 256, -300}};
    for (const auto& p : lattice) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1] << "," << p[2]);
        EXPECT_EQ(g.getNoise2D(p[0], p[1]), 0.0);
        EXPECT_EQ(g.getNoise3D(p[0], p[1], p[2]), 0.0);
    }
    for (int32_t seed : {0, 1, 1337, -7}) {
        g.setSeed(seed);
        EXPECT_EQ(g.getSimplex2D(0, 0), 0.0) << seed;
        EXPECT_EQ(g.getSimplex3D(0, 0, 0), 0.0) << seed;
    }
}

TEST(NoiseGenerator, ContinuousAcrossNegativeIntegers) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    const NoiseGenerator::NoiseType types[] = {NoiseGenerator::Value, NoiseGenerator::Perlin,
                                               NoiseGenerator::Simplex, NoiseGenerator::Cubic};
    for (NoiseGenerator::NoiseType type : types) {
        g.setNoiseType(type);
        for (double v : {-1.0, -0.5, -2.0}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << v);
            EXPECT_NEAR(g.getNoise2D(v - 1e-12, 0.3), g.getNoise2D(v + 1e-12, 0.3), 1e-8);
            // 3-D simplex kernels reach slightly past their simplex, which leaves steps of
            // a few millionths along its faces; a wrong lattice cell would jump far more.
            EXPECT_NEAR(g.getNoise3D(0.3, v - 1e-12, 0.7), g.getNoise3D(0.3, v + 1e-12, 0.7), 1e-5);
        }
    }
}

TEST(NoiseGenerator, SimplexEntryPoints) {
    NoiseGenerator g;
    EXPECT_EQ(g.getSimplex2D(37.5, -81.25), g.getNoise2D(37.5, -81.25));
    EXPECT_EQ(g.getSimplex3D(37.5, -81.25, 9), g.getNoise3D(37.5, -81.25, 9));
    g.setNoiseType(NoiseGenerator::SimplexFractal);
    g.setOctaves(1);
    // The first octave of a fractal hashes with permutation[0], not with 0.
    EXPECT_NE(g.getNoise2D(37.5, -81.25), g.getSimplex2D(37.5, -81.25));
}

TEST(NoiseGenerator, FractalTypesShapeTheFirstOctave) {
    NoiseGenerator g;
    g.setOctaves(1);
    g.setNoiseType(NoiseGenerator::ValueFractal);
    const double points[][2] = {{12.3, 45.6}, {-70.1, 3.9}, {250, -250}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        g.setFractalType(NoiseGenerator::Fbm);
        const double fbm = g.getNoise2D(p[0], p[1]);
        g.setFractalType(NoiseGenerator::Billow);
        EXPECT_EQ(g.getNoise2D(p[0], p[1]), std::abs(fbm) * 2 - 1);
        g.setFractalType(NoiseGenerator::Ridged);
        EXPECT_EQ(g.getNoise2D(p[0], p[1]), 1 - std::abs(fbm));
    }
}

TEST(NoiseGenerator, KindsStayInTheirRanges) {
    struct Case {
        NoiseGenerator::NoiseType type;
        NoiseGenerator::FractalType fractal;
        double low;
        double high;
    };
    const Case cases[] = {
        {NoiseGenerator::Value, NoiseGenerator::Fbm, -1.0, 1.0},
        {NoiseGenerator::ValueFractal, NoiseGenerator::Fbm, -1.0, 1.0},
        {NoiseGenerator::PerlinFractal, NoiseGenerator::Ridged, -0.75, 1.0},
        {NoiseGenerator::SimplexFractal, NoiseGenerator::Billow, -1.0, 1.0},
        {NoiseGenerator::Simplex, NoiseGenerator::Fbm, -1.0, 1.0},
        {NoiseGenerator::White, NoiseGenerator::Fbm, -1.0, 1.0},
        {NoiseGenerator::Cubic, NoiseGenerator::Fbm, -1.1, 1.1},
    };
    NoiseGenerator g;
    g.setFrequency(0.37);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " fractal " << c.fractal);
        g.setNoiseType(c.type);
        g.setFractalType(c.fractal);
        double lowest = 1e9;
        double highest = -1e9;
        for (int i = -40; i < 40; ++i)
            for (int j = -40; j < 40; ++j) {
                const double v2 = g.getNoise2D(i * 1.3, j * 0.7);
                const double v3 = g.getNoise3D(i * 1.3, j * 0.7, i * 0.11 - j);
                lowest = std::min({lowest, v2, v3});
                highest = std::max({highest, v2, v3});
            }
        // The single-precision normaliser lets full-scale sums pass the bounds by a hair.
        EXPECT_GE(lowest, c.low - 1e-7);
        EXPECT_LE(highest, c.high + 1e-7);
        EXPECT_LT(lowest, highest);
    }
}

TEST(NoiseGenerator, WhiteNoiseReadsTheLowBitsOfEachCoordinate) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    g.setNoiseType(NoiseGenerator::White);
    const double atOrigin = g.getNoise2D(0, 0);
    EXPECT_EQ(g.getNoise2D(5, -12), atOrigin);
    EXPECT_EQ(g.getNoise2D(-1048575, 1048575), atOrigin);
    EXPECT_EQ(g.getNoise3D(3, 4, 5), g.getNoise3D(0, 0, 0));
    EXPECT_NE(g.getNoise2D(0.1, 0), atOrigin);
}

TEST(NoiseGenerator, UnknownTypesAndZeroFrequency) {
    NoiseGenerator g;
    for (int32_t type : {10, -1}) {
        g.setNoiseType(static_cast<NoiseGenerator::NoiseType>(type));
        EXPECT_EQ(g.getNoise2D(1.5, 2.5), 0.0) << type;
        EXPECT_EQ(g.getNoise3D(1.5, 2.5, 3.5), 0.0) << type;
    }
    g.setFrequency(0.0);
    for (int32_t type = 0; type <= 9; ++type) {
        SCOPED_TRACE(type);
        g.setNoiseType(static_cast<NoiseGenerator::NoiseType>(type));
        EXPECT_EQ(g.getNoise2D(123.0, -4.5), g.getNoise2D(0, 0));
        EXPECT_EQ(g.getNoise3D(123.0, -4.5, 8.0), g.getNoise3D(0, 0, 0));
    }
}

TEST(NoiseGenerator, ExtremeCoordinatesStayDefined) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    for (int32_t type = 0; type <= 9; ++type) {
        g.setNoiseType(static_cast<NoiseGenerator::NoiseType>(type));
        for (double v : {1e12, -1e12, 2147483647.5, -2147483648.5}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << v);
            EXPECT_TRUE(std::isfinite(g.getNoise2D(v, -v)));
            EXPECT_TRUE(std::isfinite(g.getNoise3D(v, 0.5, -v)));
        }
    }
}

} // namespace
