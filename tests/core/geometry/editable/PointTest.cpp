#include "core/geometry/editable/Point.h"

#include "tests/support/LogCapture.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using orrery::test::expectPoint;

using orrery::editable::Point;

num2<double> polar(double length, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {length * std::cos(radians), length * std::sin(radians)};
}

Point withLocks(Point p, bool gradient, bool weight) {
    p.setGradientLocked(gradient);
    p.setWeightLocked(weight);
    return p;
}

TEST(EditablePoint, ANewPointHasBothLocksButNoHandles) {
    const Point p({3, 4});
    EXPECT_TRUE(p.gradientLocked());
    EXPECT_TRUE(p.weightLocked());
    EXPECT_FALSE(p.hasInHandle());
    EXPECT_FALSE(p.hasOutHandle());

    const Point curved({0, 0}, {-1, 0}, {2, 0});
    EXPECT_TRUE(curved.hasInHandle());
    EXPECT_TRUE(curved.hasOutHandle());
    EXPECT_TRUE(curved.weightLocked()) << "construction deduces nothing";
}

TEST(EditablePoint, EqualityIsTolerantForVectorsAndExactForFlags) {
    struct Case {
        const char* name;
        Point other;
        bool equal;
    };
    const Point base({0, 0});
    const Case cases[] = {
        {"position 0.0009 away", Point({0.0009, 0}), true},
        {"position 0.001 away", Point({0.001, 0}), false},
        {"in handle moved", Point({0, 0}, {0, 1}, {0, 0}), false},
        {"out handle moved", Point({0, 0}, {0, 0}, {1, 0}), false},
        {"gradient lock off", withLocks(Point({0, 0}), false, true), false},
        {"weight lock off", withLocks(Point({0, 0}), true, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base == c.other, c.equal);
    }
}

TEST(EditablePoint, LockDeductionReadsDirectionsAndLengths) {
    struct Case {
        const char* name;
        num2<double> in;
        num2<double> out;
        bool hasIn;
        bool hasOut;
        bool gradient;
        bool weight;
    };
    const Case cases[] = {
        {"opposite, unequal lengths", {-10, 0}, {20, 0}, true, true, true, false},
        {"opposite, equal lengths", {-10, 0}, {10, 0}, true, true, true, true},
        {"no in handle", {0, 0}, {10, 0}, false, true, false, false},
        {"no out handle", {0, 5}, {0, 0}, true, false, false, false},
        {"no handles", {0, 0}, {0, 0}, false, false, false, false},
        {"within one degree of opposite", polar(10, 0.5), polar(20, 180.4), true, true, true, false},
        {"1.5 degrees off opposite", polar(10, 0), polar(20, 178.5), true, true, false, false},
        {"at a right angle, equal lengths", {0, 10}, {10, 0}, true, true, false, true},
        {"opposite across the x axis wrap", {10, -0.05}, {-10, 0.05}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point p({0, 0}, c.in, c.out);
        p.deduceLocking();
        EXPECT_EQ(p.hasInHandle(), c.hasIn);
        EXPECT_EQ(p.hasOutHandle(), c.hasOut);
        EXPECT_EQ(p.gradientLocked(), c.gradient);
        EXPECT_EQ(p.weightLocked(), c.weight);
    }
}

TEST(EditablePoint, MirroredHandlesFollowTheLocks) {
    struct Case {
        const char* name;
        Point start;
        bool setIn;
        num2<double> handle;
        num2<double> otherAfter;
    };
    const Case cases[] = {
        {"both locks reflect the in handle", Point({0, 0}, {-1, 0}, {1, 0}), true, {-3, 4}, {3, -4}},
        {"both locks reflect the out handle", Point({2, 2}, {1, 2}, {3, 2}), false, {2, 5}, {2, -1}},
        {"gradient lock keeps the length",
         withLocks(Point({0, 0}, {-1, 0}, {10, 0}), true, false),
         true,
         {0, 5},
         {0, -10}},
        {"gradient lock, handle on the position points along -x",
         withLocks(Point({1, 1}, {0, 1}, {1, 4}), true, false),
         true,
         {1, 1},
         {-2, 1}},
        {"weight lock alone leaves the other handle",
         withLocks(Point({0, 0}, {-1, 0}, {7, 0}), false, true),
         true,
         {0, 5},
         {7, 0}},
        {"no lock leaves the other handle",
         withLocks(Point({0, 0}, {-1, 0}, {7, 0}), false, false),
         false,
         {0, 5},
         {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point p = c.start;
        if (c.setIn) {
            p.setInHandle(c.handle, true);
            expectPoint(p.inHandle(), c.handle, 1e-9);
            expectPoint(p.outHandle(), c.otherAfter, 1e-9);
        } else {
            p.setOutHandle(c.handle, true);
            expectPoint(p.outHandle(), c.handle, 1e-9);
            expectPoint(p.inHandle(), c.otherAfter, 1e-9);
        }
        EXPECT_EQ(p.gradientLocked(), c.start.gradientLocked()) << "mirroring never touches the locks";
        EXPECT_EQ(p.weightLocked(), c.start.weightLocked());
    }
}

TEST(EditablePoint, UnmirroredHandleDeducesTheLocks) {
    Point p({0, 0}, {-1, 0}, {1, 0});
    p.setOutHandle({0, 3}, false);
    expectPoint(p.inHandle(), {-1, 0}, 1e-9);
    EXPECT_FALSE(p.gradientLocked());
    EXPECT_FALSE(p.weightLocked());

    p.setInHandle({0, 0}, false);
    EXPECT_FALSE(p.hasInHandle());
    EXPECT_TRUE(p.hasOutHandle());
}

TEST(EditablePoint, MovingAPointCarriesTheHandlesOnlyWhenAsked) {
    Point carried({0, 0}, {-1, 0}, {1, 0});
    carried.setPosition({5, 5}, true);
    expectPoint(carried.position(), {5, 5}, 1e-9);
    expectPoint(carried.inHandle(), {4, 5}, 1e-9);
    expectPoint(carried.outHandle(), {6, 5}, 1e-9);

    Point left({0, 0}, {-1, 0}, {1, 0});
    left.setPosition({5, 5}, false);
    expectPoint(left.inHandle(), {-1, 0}, 1e-9);
    expectPoint(left.outHandle(), {1, 0}, 1e-9);
    EXPECT_TRUE(left.gradientLocked()) << "moving deduces nothing";
}

TEST(EditablePoint, SetAllCollapsesTheHandlesButKeepsTheFlags) {
    Point p = withLocks(Point({0, 0}, {-1, 0}, {1, 0}), false, true);
    p.setAll({2, 3});
    expectPoint(p.inHandle(), {2, 3}, 1e-9);
    expectPoint(p.outHandle(), {2, 3}, 1e-9);
    EXPECT_FALSE(p.gradientLocked());
    EXPECT_TRUE(p.weightLocked());
}

TEST(EditablePoint, SwappingHandlesExchangesThemAndDeduces) {
    Point p({0, 0}, {0, 0}, {4, 0});
    p.swapHandles();
    expectPoint(p.inHandle(), {4, 0}, 1e-9);
    expectPoint(p.outHandle(), {0, 0}, 1e-9);
    EXPECT_TRUE(p.hasInHandle());
    EXPECT_FALSE(p.hasOutHandle());
    EXPECT_FALSE(p.gradientLocked());
}

class EditablePointDump : public orrery::test::LogCaptureTest {};

TEST_F(EditablePointDump, WritesThePositionAndTheHandlesInUse) {
    struct Case {
        Point point;
        std::string text;
    };
    Point both({1.5, 2}, {0.25, 2}, {3, -1e7});
    both.deduceLocking();
    Point inOnly({1.5, 2}, {0, 0}, {1.5, 2});
    inOnly.deduceLocking();
    Point outOnly({1.5, 2}, {1.5, 2}, {1.0 / 3.0, 2});
    outOnly.deduceLocking();
    const Case cases[] = {
        {Point({1.5, 2}), "Position:(1.5,2)"},
        {both, "Position:(1.5,2) In:(0.25,2) Out:(3,-1e+07)"},
        {inOnly, "Position:(1.5,2) In:(0,0)"},
        {outOnly, "Position:(1.5,2) Out:(0.333333,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        c.point.dump();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(spdlog::level::debug, c.text));
    }
}

} // namespace
