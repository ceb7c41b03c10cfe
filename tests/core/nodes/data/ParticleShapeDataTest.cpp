#include "core/nodes/data/ParticleShapeData.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticleShapeTables, SquareShape) {
    const std::vector<SkPoint> corners = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    EXPECT_EQ(ParticleShapeData::squarePoints, corners);
    const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    ASSERT_EQ(ParticleShapeData::squareIndices.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ParticleShapeData::squareIndices[i], indices[i]);
    ASSERT_EQ(ParticleShapeData::squareTxtPoints.size(), 4u);
    EXPECT_EQ(ParticleShapeData::squareTxtPoints[2].x, 1.0);
    EXPECT_EQ(ParticleShapeData::squareTxtPoints[3].y, 1.0);
}

TEST(ParticleShapeTables, CircleShapeHoldsTheShippedValues) {
    const auto& points = ParticleShapeData::circlePoints;
    ASSERT_EQ(points.size(), 17u);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_EQ(points[0], (SkPoint{0, 1}));
    EXPECT_EQ(points[1], (SkPoint{-0.38924515f, 0.92141503f}));
    EXPECT_EQ(points[4], (SkPoint{-1, 0}));
    EXPECT_EQ(points[10], (SkPoint{0.70710677f, -0.70710677f}));
    EXPECT_EQ(points[13], (SkPoint{0.92141503f, 0.38924515f}));

    const auto& indices = ParticleShapeData::circleIndices;
    ASSERT_EQ(indices.size(), 42);
    EXPECT_EQ(indices[0], 14);
    EXPECT_EQ(indices[1], 15);
    EXPECT_EQ(indices[2], 16);
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(indices[3 * k], 0);
        EXPECT_EQ(indices[3 * k + 1], k);
        EXPECT_EQ(indices[3 * k + 2], k + 1);
    }

    const auto& uv = ParticleShapeData::circleTxtPoints;
    ASSERT_EQ(uv.size(), 17u);
    EXPECT_EQ(uv[1].x, 0.6946225701831281);
    EXPECT_EQ(uv[1].y, 0.03929247660562396);
    EXPECT_EQ(uv[6].x, 0.8535533957183361);
    EXPECT_EQ(uv[16].y, 0.0);
    for (size_t i = 0; i < uv.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(uv[i].x, 0.5 - points[i].fX / 2, 0.001);
        EXPECT_NEAR(uv[i].y, 0.5 - points[i].fY / 2, 0.001);
    }
}

} // namespace
