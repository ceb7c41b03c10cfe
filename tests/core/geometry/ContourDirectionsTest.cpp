#include "core/geometry/ContourDirections.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/PolyMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::polyline;

constexpr SkPathDirection kCW = SkPathDirection::kCW;
constexpr SkPathDirection kCCW = SkPathDirection::kCCW;

// An axis-aligned square contour running the given way.
SkPath square(double x, double y, double side, SkPathDirection direction) {
    orrery::Path path = polyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true);
    if (path.direction() != direction) {
        path = path.reversed();
    }
    return path.path;
}

std::vector<SkPathDirection> directions(const std::vector<SkPath>& contours) {
    std::vector<SkPathDirection> out;
    for (const SkPath& contour : contours) {
        out.push_back(orrery::Path(contour).direction());
    }
    return out;
}

TEST(ContourDirections, OuterContoursTurnAndTakeWhatTheyHoldAlong) {
    const SkPath stroke = polyline({{2, 5}, {8, 5}, {8, 6}}, false).path;
    const SkPath reversedStroke = polyline({{8, 6}, {8, 5}, {2, 5}}, false).path;
    const struct {
        const char* name;
        std::vector<SkPath> contours;
        bool setAsideOpen;
        std::vector<SkPath> expected;
    } cases[] = {
        {"ring, hole listed first",
         {square(20, 20, 20, kCW), square(0, 0, 100, kCCW)},
         false,
         {square(20, 20, 20, kCCW), square(0, 0, 100, kCW)}},
        {"separate contours",
         {square(0, 0, 10, kCCW), square(50, 0, 10, kCCW)},
         false,
         {square(0, 0, 10, kCW), square(50, 0, 10, kCW)}},
        {"already turned",
         {square(0, 0, 100, kCW), square(20, 20, 20, kCCW)},
         false,
         {square(0, 0, 100, kCW), square(20, 20, 20, kCCW)}},
        {"held stroke turns along",
         {square(0, 0, 10, kCCW), stroke},
         false,
         {square(0, 0, 10, kCW), reversedStroke}},
        {"stroke set aside", {square(0, 0, 10, kCCW), stroke}, true, {square(0, 0, 10, kCW), stroke}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SkPath> result =
            orrery::normalizeContourDirections(c.contours, kCW, c.setAsideOpen);
        ASSERT_EQ(result.size(), c.expected.size());
        for (size_t i = 0; i < result.size(); ++i) {
            SCOPED_TRACE(i);
            orrery::test::expectSamePath(orrery::Path(result[i]), orrery::Path(c.expected[i]));
        }
    }
}

TEST(ContourDirections, MeshesAndTheirSubmeshesAreNormalisedEachOnItsOwn) {
    orrery::Path outer(square(0, 0, 100, kCW));
    outer.append(orrery::Path(square(20, 20, 20, kCCW)));
    outer.setFillRule(SkPathFillType::kEvenOdd);
    PolyMesh mesh(outer);
    orrery::Path inner(square(200, 0, 10, kCW));
    mesh.addSubmesh(PolyMesh(inner));

    orrery::normalizePolyMesh(&mesh, kCCW, true);

    std::vector<SkPath> contours;
    orrery::visitContours(*mesh.geometry(), [&contours](orrery::Path&& c) { contours.push_back(c.path); });
    EXPECT_EQ(directions(contours), (std::vector{kCCW, kCW}));
    EXPECT_EQ(mesh.geometry()->fillRule(), SkPathFillType::kEvenOdd);
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    EXPECT_EQ(mesh.submeshes[0].geometry()->direction(), kCCW);

    PolyMesh empty;
    orrery::normalizePolyMesh(&empty, kCW, false);
    EXPECT_TRUE(empty.geometry()->empty());
}

} // namespace
