#include "core/geometry/PathNormals.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectPoint;
using orrery::test::polyline;

TEST(PathNormals, SegmentNormalTurnsRight) {
    expectPoint(orrery::getNormal({0, 0}, {1, 0}), {0, -1}, 1e-12);
    expectPoint(orrery::getNormal({0, 0}, {0, 2}), {1, 0}, 1e-12);
    expectPoint(orrery::getNormal({1, 1}, {1, 1}), {0, 0}, 1e-12);
}

orrery::Path cubicContour() {
    orrery::Path path;
    path.moveTo({0, 0});
    path.cubicTo({1, 0}, {1, 1}, {0, 1});
    return path;
}

orrery::Path twoContours() {
    orrery::Path path = polyline({{0, 0}, {1, 0}}, false);
    path.append(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    return path;
}

TEST(PathNormals, OneNormalPerStoredPointAveragedWhereSegmentsMeet) {
    const struct {
        const char* name;
        orrery::Path path;
        Points expected;
    } cases[] = {
        {"open polyline", polyline({{0, 0}, {1, 0}, {1, 1}}, false), {{0, -1}, {0.5, -0.5}, {1, 0}}},
        {"closed back to the start",
         polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true),
         {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}}},
        {"closed by the close",
         polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true),
         {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}},
        {"cubic", cubicContour(), {{0, -1}, {0.5, -0.5}, {0.5, 0.5}, {0, 1}}},
        {"second contour",
         twoContours(),
         {{0, -1}, {0, -1}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Points normals = orrery::getNormals(c.path);
        ASSERT_EQ(normals.size(), c.expected.size());
        for (size_t i = 0; i < normals.size(); ++i) {
            SCOPED_TRACE(i);
            expectPoint(normals[i], c.expected[i], 1e-12);
        }
    }
}

TEST(PathNormals, NormalAtAPointBisectsCorners) {
    const double h = 0.7071067811865476;
    const struct {
        const char* name;
        orrery::Path path;
        int index;
        num2<double> expected;
    } cases[] = {
        {"straight through", polyline({{0, 0}, {1, 0}, {2, 0}}, false), 1, {0, -1}},
        {"right-angle corner", polyline({{0, 0}, {1, 0}, {1, 1}}, false), 1, {h, -h}},
        {"spike", polyline({{0, 0}, {2, 0}, {1, 0}}, false), 1, {1, 0}},
        {"open start", polyline({{0, 0}, {1, 0}, {1, 1}}, false), 0, {0, -1}},
        {"open end", polyline({{0, 0}, {1, 0}, {1, 1}}, false), 2, {1, 0}},
        {"closed start", polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 0, {-h, -h}},
        {"closed start past a repeated point",
         polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true),
         0,
         {-h, -h}},
        {"closed end", polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 3, {-h, h}},
        {"single point", polyline({{3, 3}}, false), 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoint(orrery::normalForIndex(c.path, c.index), c.expected, 1e-12);
    }
}

} // namespace
