#include "core/util/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using orrery::EasingMode;

// Values worked out from the curves' formulas outside this code base, at 0, 0.25, 0.5 and 1.
TEST(Easing, ModesAtFourPoints) {
    const struct {
        int mode;
        std::array<double, 4> expected;
    } cases[] = {
        {1, {0.0, 0.0625, 0.25, 1.0}},
        {2, {0.0, 0.4375, 0.75, 1.0}},
        {3, {0.0, 0.125, 0.5, 1.0}},
        {4, {0.0, 0.015625, 0.125, 1.0}},
        {5, {0.0, 0.578125, 0.875, 1.0}},
        {6, {0.0, 0.0625, 0.5, 1.0}},
        {7, {0.0, 0.00390625, 0.0625, 1.0}},
        {8, {0.0, 0.68359375, 0.9375, 1.0}},
        {9, {0.0, 0.03125, 0.5, 1.0}},
        {10, {0.0, 0.0009765625, 0.03125, 1.0}},
        {11, {0.0, 0.7626953125, 0.96875, 1.0}},
        {12, {0.0, 0.015625, 0.5, 1.0}},
        {13, {0.0, 0.07612046748871326, 0.29289321881345254, 1.0}},
        {14, {0.0, 0.3826834323650898, 0.7071067811865475, 1.0}},
        {15, {0.0, 0.1464466094067262, 0.49999999999999994, 1.0}},
        {16, {0.0, 0.031754163448145745, 0.1339745962155614, 1.0}},
        {17, {0.0, 0.6614378277661477, 0.8660254037844386, 1.0}},
        {18, {0.0, 0.0669872981077807, 0.5, 1.0}},
        {19, {0.0, 0.005524271728019903, 0.03125, 1.0}},
        {20, {0.0, 0.8232233047033631, 0.96875, 1.0}},
        {21, {0.0, 0.015625, 0.5, 1.0}},
        {22, {0.0, -0.005103761581548345, -0.022097086912079622, 1.0}},
        {23, {0.0, 0.9323504874817252, 1.0220970869120796, 1.0}},
        {24, {0.0, -0.011048543456039811, 0.5, 1.0}},
        {25, {0.0, -0.00010082355749302499, -0.0016147902419271936, 1.0}},
        {26, {0.0, 0.9817124630062715, 1.0016147902419272, 1.0}},
        {27, {0.0, -0.0008073951209635968, 0.5, 1.0}},
        {28, {0.0, -0.16115169529663687, -0.375, 0.9999999999999999}},
        {29, {1.1102230246251565e-16, 1.1084550858899107, 1.375, 1.0}},
        {30, {0.0, -0.1875, 0.5, 1.0}},
        {31, {-1.7763568394002505e-15, 0.041135734072021535, 0.28125000000000044, 1.0}},
        {32, {0.0, 0.47265625, 0.7187499999999996, 1.0000000000000018}},
        {33, {-8.881784197001252e-16, 0.14062500000000022, 0.5, 1.0000000000000009}},
    };
    const double xs[] = {0.0, 0.25, 0.5, 1.0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const orrery::EasingFunction curve = orrery::easingFunction(static_cast<EasingMode>(c.mode));
        ASSERT_NE(curve, nullptr);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(xs[i]);
            EXPECT_DOUBLE_EQ(curve(xs[i]), c.expected[i]);
        }
    }
}

TEST(Easing, EndPointsAndBranchesAreExact) {
    EXPECT_EQ(orrery::easeInOutQuad(0.5), 0.5);
    EXPECT_EQ(orrery::easeInExpo(0), 0.0);
    EXPECT_EQ(orrery::easeInExpo(1), 1.0);
    EXPECT_EQ(orrery::easeOutExpo(1), 1.0);
    EXPECT_EQ(orrery::easeInOutExpo(0), 0.0);
    EXPECT_EQ(orrery::easeInOutExpo(1), 1.0);
    EXPECT_EQ(orrery::easeOutBounce(0), 0.0);
    EXPECT_EQ(orrery::easeOutBounce(1), 1.0000000000000018);
    EXPECT_LT(orrery::easeInBounce(0), 0.0);
    EXPECT_EQ(orrery::easeInBack(0.5), -0.375);
    EXPECT_TRUE(std::isnan(orrery::easeInCirc(1.2)));
}

TEST(Easing, OnlyModesOneToThirtyThreeHaveACurve) {
    for (int mode : {0, 35, -1, 1000})
        EXPECT_EQ(orrery::easingFunction(static_cast<EasingMode>(mode)), nullptr) << mode;
    EXPECT_EQ(orrery::easingFunction(EasingMode::EaseInQuad), &orrery::easeInQuad);
    EXPECT_EQ(orrery::easingFunction(EasingMode::EaseOutElasticSoft), &orrery::easeOutElasticSoft);
    EXPECT_EQ(orrery::easingFunction(EasingMode::EaseInOutBounce), &orrery::easeInOutBounce);
    EXPECT_EQ(orrery::easingFunction(EasingMode::Custom), nullptr);
}

} // namespace
