#include "core/util/NoiseGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

NoiseGenerator cellular(NoiseGenerator::CellularType type, double jitter) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    g.setNoiseType(NoiseGenerator::Cellular);
    g.setCellularType(type);
    g.setJitter(jitter);
    return g;
}

TEST(NoiseGeneratorCellular, DistancesAtALatticePointWithoutJitter) {
    struct Case {
        NoiseGenerator::CellularType type;
        double expected;
    };
    const Case cases[] = {
        {NoiseGenerator::NearestDistance, 0.0}, {NoiseGenerator::SecondDistance, 1.0},
        {NoiseGenerator::DistanceSum, 1.0},     {NoiseGenerator::DistanceDifference, 1.0},
        {NoiseGenerator::DistanceProduct, 0.0}, {NoiseGenerator::DistanceRatio, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const NoiseGenerator g = cellular(c.type, 0.0);
        EXPECT_EQ(g.getNoise2D(4, -7), c.expected);
        EXPECT_EQ(g.getNoise3D(4, -7, 2), c.expected);
    }
}

TEST(NoiseGeneratorCellular, DistanceFunctions) {
    // Without jitter, (0.25, 0.5) is nearest to the origin: dx 0.25, dy 0.5.
    struct Case {
        NoiseGenerator::CellularDistance distance;
        double expected;
    };
    const Case cases[] = {
        {NoiseGenerator::Euclidean, 0.3125},
        {NoiseGenerator::Manhattan, 0.75},
        {NoiseGenerator::Hybrid, 1.0625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        NoiseGenerator g = cellular(NoiseGenerator::NearestDistance, 0.0);
        g.setDistanceFunction(c.distance);
        EXPECT_EQ(g.getNoise2D(0.25, 0.5), c.expected);
        EXPECT_EQ(g.getNoise3D(0.25, 0.5, 0.0), c.expected);
    }
}

TEST(NoiseGeneratorCellular, NearestValueIsConstantPerRegion) {
    const NoiseGenerator g = cellular(NoiseGenerator::NearestValue, 0.0);
    const double centre = g.getNoise2D(10, 20);
    EXPECT_GE(centre, -1.0);
    EXPECT_LT(centre, 1.0);
    EXPECT_EQ(g.getNoise2D(10.3, 19.8), centre);
    EXPECT_EQ(g.getNoise2D(9.6, 20.4), centre);
    EXPECT_NE(g.getNoise2D(10.6, 20), centre);
    // Exactly between two feature points the cell visited first, the lower one, wins.
    EXPECT_EQ(g.getNoise2D(10.5, 20), g.getNoise2D(10, 20));
}

TEST(NoiseGeneratorCellular, CombinationsKeepTheirRangesWithDefaults) {
    NoiseGenerator ratio = cellular(NoiseGenerator::DistanceRatio, 0.45);
    NoiseGenerator difference = cellular(NoiseGenerator::DistanceDifference, 0.45);
    for (int i = -30; i < 30; ++i)
        for (int j = -30; j < 30; ++j) {
            const double x = i * 0.37;
            const double y = j * 0.53;
            const double r = ratio.getNoise2D(x, y);
            ASSERT_GE(r, 0.0);
            ASSERT_LE(r, 1.0);
            ASSERT_GE(difference.getNoise3D(x, y, x - y), 0.0);
        }
}

TEST(NoiseGeneratorCellular, TypesBeyondTheListGiveZero) {
    for (int32_t type : {8, -1}) {
        const NoiseGenerator g = cellular(static_cast<NoiseGenerator::CellularType>(type), 0.45);
        EXPECT_EQ(g.getNoise2D(3.3, 4.4), 0.0) << type;
        EXPECT_EQ(g.getNoise3D(3.3, 4.4, 5.5), 0.0) << type;
    }
}

TEST(NoiseGeneratorCellular, NearestLookupSamplesTheOtherGeneratorAtTheFeaturePoint) {
    NoiseGenerator second;
    second.setNoiseType(NoiseGenerator::Simplex);
    NoiseGenerator g = cellular(NoiseGenerator::NearestLookup, 0.0);
    EXPECT_EQ(g.getNoise2D(3.1, 4.2), 0.0);
    g.setLookup(&second);
    EXPECT_EQ(g.getNoise2D(3.1, 4.2), second.getSimplex2D(3, 4));
    EXPECT_EQ(g.getNoise3D(3.1, 4.2, -5.9), second.getSimplex3D(3, 4, -6));
}

TEST(NoiseGeneratorCellular, PerturbationMovesByTheAmplitude) {
    NoiseGenerator g;
    g.setFrequency(1.0);
    g.setPerturbAmplitude(0.0);
    double x = 3.7;
    double y = -1.2;
    double z = 8.5;
    g.gradientPerturbFractal2D(x, y);
    g.gradientPerturbFractal3D(x, y, z);
    EXPECT_EQ(x, 3.7);
    EXPECT_EQ(y, -1.2);
    EXPECT_EQ(z, 8.5);

    // On a lattice point one octave moves by a unit cell offset times the amplitude.
    g.setOctaves(1);
    g.setPerturbAmplitude(2.0);
    x = 3;
    y = -5;
    g.gradientPerturbFractal2D(x, y);
    EXPECT_NEAR(std::hypot(x - 3, y + 5), 2.0, 1e-8);
    x = 3;
    y = -5;
    z = 11;
    g.gradientPerturbFractal3D(x, y, z);
    EXPECT_NEAR(std::sqrt((x - 3) * (x - 3) + (y + 5) * (y + 5) + (z - 11) * (z - 11)), 2.0, 1e-8);

    // Between lattice points the field is smooth.
    g.setOctaves(3);
    double ax = 10.25;
    double ay = 0.5;
    double bx = 10.25 + 1e-7;
    double by = 0.5;
    g.gradientPerturbFractal2D(ax, ay);
    g.gradientPerturbFractal2D(bx, by);
    EXPECT_NEAR(ax, bx, 1e-5);
    EXPECT_NEAR(ay, by, 1e-5);
}

} // namespace
