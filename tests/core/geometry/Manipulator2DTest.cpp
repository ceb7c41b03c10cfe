#include "core/geometry/Manipulator2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectMaps(const SkMatrix& m, SkPoint from, SkPoint to) {
    const SkPoint mapped = m.mapXY(from.fX, from.fY);
    EXPECT_NEAR(mapped.fX, to.fX, 1e-4);
    EXPECT_NEAR(mapped.fY, to.fY, 1e-4);
}

TEST(Manipulator2DTest, ConvertKeepsNeutralStepsExact) {
    EXPECT_TRUE(Manipulator2D().convert().isIdentity());
    const SkMatrix moved = Manipulator2D().setPosition({3.5, -2}).convert();
    EXPECT_EQ(moved.getType(), SkMatrix::kTranslate_Mask);
    EXPECT_EQ(moved.getTranslateX(), 3.5f);
    EXPECT_EQ(moved.getTranslateY(), -2.0f);
}

TEST(Manipulator2DTest, ConvertAppliesPivotSkewScaleRotationPosition) {
    const SkMatrix turned = Manipulator2D().setPosition({10, 20}).setRotation(90).setPivot({5, 0}).convert();
    expectMaps(turned, {5, 0}, {10, 20});
    expectMaps(turned, {6, 0}, {10, 21});

    // Shear first, then scale.
    const SkMatrix sheared = Manipulator2D().setScale({2, 3}).setSkew({0.5, 0}).convert();
    expectMaps(sheared, {0, 1}, {1, 3});
}

TEST(Manipulator2DTest, MakeApproximateDecomposes) {
    struct Case {
        const char* name;
        SkMatrix matrix;
        num2<double> position;
        double rotation;
        num2<double> scale;
        double skewX;
    };
    const Case cases[] = {
        {"identity", SkMatrix::I(), {0, 0}, 0, {1, 1}, 0},
        {"quarter turn", SkMatrix::RotateDeg(90), {0, 0}, 90, {1, 1}, 0},
        {"scale then rotate", SkMatrix::Scale(2, 4).postRotate(30), {0, 0}, 30, {2, 4}, 0},
        {"mirror in x", SkMatrix::Scale(-1, 1), {0, 0}, 180, {1, -1}, 0},
        {"zero x column", SkMatrix::MakeAll(0, 0, 0, 0, 2, 0, 0, 0, 1), {0, 0}, 0, {0, 2}, 0},
        {"both columns zero", SkMatrix::MakeAll(0, 0, 7, 0, 0, 8, 0, 0, 1), {7, 8}, 0, {1, 1}, 0},
        {"shear", SkMatrix::Skew(0.5, 0), {0, 0}, 0, {1, 1}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Manipulator2D m = Manipulator2D::MakeApproximate(c.matrix);
        EXPECT_NEAR(m.position.x, c.position.x, 1e-5);
        EXPECT_NEAR(m.position.y, c.position.y, 1e-5);
        EXPECT_NEAR(m.rotation, c.rotation, 1e-4);
        EXPECT_NEAR(m.scale.x, c.scale.x, 1e-5);
        EXPECT_NEAR(m.scale.y, c.scale.y, 1e-5);
        EXPECT_NEAR(m.skew.x, c.skewX, 1e-5);
        EXPECT_EQ(m.skew.y, 0.0);
        EXPECT_EQ(m.pivot.x, 0.0);
        EXPECT_EQ(m.pivot.y, 0.0);
    }
}

TEST(Manipulator2DTest, ConvertRebuildsAnApproximatedAffineMatrix) {
    const SkMatrix matrices[] = {
        SkMatrix::MakeAll(1.5f, 0.3f, 12, -0.7f, 2.2f, -4, 0, 0, 1),
        SkMatrix::MakeAll(-2, 1, 0, 0.5f, 0.25f, 100, 0, 0, 1),
        SkMatrix::MakeAll(0, -3, 5, 2, 0, 6, 0, 0, 1),
    };
    for (const SkMatrix& original : matrices) {
        const SkMatrix rebuilt = Manipulator2D::MakeApproximate(original).convert();
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(rebuilt[i], original[i], 1e-4) << "entry " << i;
        }
    }
}

TEST(Manipulator2DTest, EqualityIsTolerantExceptForRotation) {
    const Manipulator2D base = Manipulator2D().setPosition({1, 2}).setRotation(15);
    struct Case {
        const char* name;
        Manipulator2D other;
        bool equal;
    };
    const Case cases[] = {
        {"position within 0.001", Manipulator2D(base).setPosition({1.0009, 2}), true},
        {"rotation differs slightly", Manipulator2D(base).setRotation(15 + 1e-9), false},
        {"scale differs by 0.002", Manipulator2D(base).setScale({1.002, 1}), false},
        {"pivot differs", Manipulator2D(base).setPivot({0, 0.5}), false},
        {"skew differs", Manipulator2D(base).setSkew({0.01, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(base != c.other, !c.equal);
    }
    // A difference of exactly 0.001 is not within the tolerance.
    EXPECT_NE(Manipulator2D().setScale({0, 1}), Manipulator2D().setScale({0.001, 1}));
}

TEST(Manipulator2DTest, Signum) {
    struct Case {
        double value;
        int32_t sign;
    };
    const Case cases[] = {{3.0, 1},
                          {1e-300, 1},
                          {-2.0, -1},
                          {0.0, 0},
                          {-0.0, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {-std::numeric_limits<double>::infinity(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(signum(c.value), c.sign);
    }
}

} // namespace
