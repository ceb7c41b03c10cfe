#include "core/geometry/Manipulator3D.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPoint;

void expectMaps(const SkM44& m, SkV3 from, SkV3 to) {
    const SkV4 mapped = m.map(from.x, from.y, from.z, 1.0f);
    EXPECT_NEAR(mapped.x, to.x, 1e-4);
    EXPECT_NEAR(mapped.y, to.y, 1e-4);
    EXPECT_NEAR(mapped.z, to.z, 1e-4);
}

TEST(Manipulator3DTest, ConvertRotatesThenMovesByPositionMinusPivot) {
    const SkM44 identity = Manipulator3D().convert();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(identity.rc(r, c), r == c ? 1.0f : 0.0f);
        }
    }
    // Scale and skew do not enter the conversion.
    const SkM44 m = Manipulator3D()
                        .setRotation({0, 0, 90})
                        .setPosition({10, 20, 5})
                        .setPivot({1, 2, 3})
                        .setScale({2, 2, 2})
                        .setSkew({1, 0, 0})
                        .convert();
    expectMaps(m, {1, 0, 0}, {9, 19, 0});
    expectMaps(m, {0, 0, 4}, {9, 18, 4});

    // Rx is applied last to the point: (0, 1, 0) turns about z to (-1, 0, 0), then about x stays.
    const SkM44 both = Manipulator3D().setRotation({90, 0, 90}).convert();
    expectMaps(both, {0, 1, 0}, {-1, 0, 0});
    expectMaps(both, {1, 0, 0}, {0, 0, 1});
}

TEST(Manipulator3DTest, MakeApproximateRecoversPositionRotationAndScale) {
    struct Case {
        const char* name;
        num3<double> rotation;
        num3<double> scale;
    };
    const Case cases[] = {
        {"no rotation", {0, 0, 0}, {1, 1, 1}},
        {"three angles", {30, 20, 10}, {2, 3, 4}},
        {"negative angles", {-45, 60, -120}, {1, 0.5, 1}},
        {"gimbal lock", {25, 90, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkM44 rotation = Manipulator3D().setRotation(c.rotation).setPosition({4, 5, 0}).convert();
        const SkM44 m(rotation, SkM44::Scale(c.scale.x, c.scale.y, c.scale.z));
        const Manipulator3D approx = Manipulator3D::MakeApproximate(m);
        EXPECT_TRUE(approx.is3d);
        expectPoint(approx.position, {4, 5, 0}, 1e-5);
        expectPoint(approx.scale, c.scale, 1e-5);
        expectPoint(approx.rotation, c.rotation, 1e-3);
    }
}

TEST(Manipulator3DTest, MakeApproximateMovesAReflectionIntoTheLargestScale) {
    struct Case {
        const char* name;
        SkM44 matrix;
        num3<double> scale;
    };
    const Case cases[] = {
        {"x largest", SkM44::Scale(-3, 1, 2), {-3, 1, 2}},
        {"y largest", SkM44::Scale(1, -3, 2), {1, -3, 2}},
        {"no strict largest", SkM44::Scale(-1, 1, 1), {1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Manipulator3D approx = Manipulator3D::MakeApproximate(c.matrix);
        expectPoint(approx.scale, c.scale, 1e-6);
        // The angles with the scale describe the matrix again.
        const SkM44 rebuilt(Manipulator3D().setRotation(approx.rotation).convert(),
                            SkM44::Scale(approx.scale.x, approx.scale.y, approx.scale.z));
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(rebuilt.rc(r, col), c.matrix.rc(r, col), 1e-5) << r << ", " << col;
            }
        }
    }
}

TEST(Manipulator3DTest, EqualityIsTolerantAndIgnoresIs3d) {
    const Manipulator3D base = Manipulator3D().setPosition({1, 2, 3}).setRotation({10, 0, 0});
    EXPECT_TRUE(base == Manipulator3D(base).setIs3d(true));
    EXPECT_TRUE(base == Manipulator3D(base).setPosition({1, 2, 3.0009}));
    EXPECT_TRUE(base != Manipulator3D(base).setRotation({10, 0, 0.001}));
    EXPECT_TRUE(base != Manipulator3D(base).setSkew({0, 0.002, 0}));
    EXPECT_TRUE(base != Manipulator3D(base).setPivot({0, 0, -1}));
    EXPECT_TRUE(base != Manipulator3D(base).setScale({1, 1, 1}));
}

} // namespace
