#include "core/geometry/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orrery::Rect;

void expectRect(const Rect& r, num2<double> position, num2<double> size) {
    EXPECT_DOUBLE_EQ(r.position.x, position.x);
    EXPECT_DOUBLE_EQ(r.position.y, position.y);
    EXPECT_DOUBLE_EQ(r.size.x, size.x);
    EXPECT_DOUBLE_EQ(r.size.y, size.y);
}

Rect raw(num2<double> position, num2<double> size) {
    Rect r;
    r.position = position;
    r.size = size;
    return r;
}

TEST(RectTest, ConstructionFoldsNegativeSizes) {
    expectRect(Rect(), {0, 0}, {0, 0});
    expectRect(Rect({10, 10}, {-4, 6}), {6, 10}, {4, 6});
    expectRect(Rect({10, 10}, {4, -6}), {10, 4}, {4, 6});
    const Rect nan({1, 2}, {std::numeric_limits<double>::quiet_NaN(), 0});
    EXPECT_EQ(nan.position.x, 1.0);
    EXPECT_TRUE(std::isnan(nan.size.x));
}

TEST(RectTest, ContainsPoint) {
    struct Case {
        const char* name;
        Rect rect;
        num2<double> point;
        bool inside;
    };
    const Case cases[] = {
        {"interior", Rect({0, 0}, {10, 10}), {5, 5}, true},
        {"corner is inside", Rect({0, 0}, {10, 10}), {10, 10}, true},
        {"origin corner", Rect({0, 0}, {10, 10}), {0, 0}, true},
        {"just outside right", Rect({0, 0}, {10, 10}), {10.000001, 5}, false},
        {"outside above", Rect({0, 0}, {10, 10}), {5, -0.5}, false},
        {"zero width", Rect({5, 5}, {0, 10}), {5, 7}, false},
        {"zero height", Rect({5, 5}, {10, 0}), {7, 5}, false},
        {"negative size written directly", raw({10, 0}, {-10, 10}), {5, 5}, true},
        {"negative size, outside", raw({10, 0}, {-10, 10}), {11, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rect.contains(c.point), c.inside);
    }
}

TEST(RectTest, ContainsRect) {
    struct Case {
        const char* name;
        Rect outer, inner;
        bool inside;
    };
    const Case cases[] = {
        {"equal copy", Rect({0, 0}, {10, 10}), Rect({0, 0}, {10, 10}), true},
        {"strictly inside", Rect({0, 0}, {10, 10}), Rect({2, 2}, {3, 3}), true},
        {"overlapping", Rect({0, 0}, {10, 10}), Rect({5, 5}, {10, 10}), false},
        {"inner of zero width", Rect({0, 0}, {10, 10}), Rect({2, 2}, {0, 3}), false},
        {"outer of zero height", Rect({0, 0}, {10, 0}), Rect({2, 0}, {1, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outer.contains(c.inner), c.inside);
    }
}

TEST(RectTest, ExpandToIncludeStartsFromTheEmptyRectangle) {
    Rect r;
    expectRect(r.expandToInclude({3, 4}), {3, 4}, {0, 0});
    expectRect(r.expandToInclude({1, 8}), {1, 4}, {2, 4});
    expectRect(r.expandToInclude({2, 5}), {1, 4}, {2, 4});

    // Within 0.001 of all-zero counts as no rectangle yet.
    Rect nearZero = raw({0.0005, 0}, {0, 0});
    expectRect(nearZero.expandToInclude({7, 7}), {7, 7}, {0, 0});
    Rect unit = raw({0, 0}, {1, 1});
    expectRect(unit.expandToInclude({-1, 2}), {-1, 0}, {2, 2});
}

TEST(RectTest, BoundingRectOfPoints) {
    expectRect(orrery::boundingRect({}), {0, 0}, {0, 0});
    expectRect(orrery::boundingRect({{0, 0}, {10, 5}}), {0, 0}, {10, 5});
    expectRect(orrery::boundingRect({{3, 4}}), {3, 4}, {0, 0});
    expectRect(orrery::boundingRect({{3, -4}, {-2, 6}, {1, 1}}), {-2, -4}, {5, 10});
}

} // namespace
