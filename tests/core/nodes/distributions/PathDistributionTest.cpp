#include "core/geometry/PathMeasure.h"
#include "core/nodes/distributions/PathPlacement.h"
#include "tests/core/nodes/distributions/DistributionTestSupport.h"

#include "include/core/SkContourMeasure.h"

#include <climits>

namespace orrery::test {
namespace {

class PathDistributionTest : public DistributionTest {
protected:
    NodeBase* along(const PolyMesh& mesh, std::initializer_list<std::pair<std::string, Var>> attributes) {
        return onOutline("pathDistribution", mesh, attributes);
    }
};

TEST_F(PathDistributionTest, PointsAlongTheWholeOutline) {
    const PolyMesh square(polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    const PolyMesh line(polyline({{0, 0}, {100, 0}}));
    const struct {
        const char* name;
        const PolyMesh& mesh;
        std::vector<std::pair<std::string, Var>> attributes;
        std::vector<num2<double>> points;
    } cases[] = {
        {"closed outline in quarters", square, {{"count", Var(4)}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"open outline ends on its end",
         line,
         {{"count", Var(4)}},
         {{0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0}}},
        {"open outline spaced as closed",
         line,
         {{"count", Var(4)}, {"excludeEnd", Var(true)}},
         {{0, 0}, {25, 0}, {50, 0}, {75, 0}}},
        {"a full turn of travel",
         square,
         {{"count", Var(4)}, {"travel", Var(100.0)}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"backwards travel",
         square,
         {{"count", Var(4)}, {"travel", Var(-25.0)}},
         {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
        {"huge travel", square, {{"count", Var(1)}, {"travel", Var(1e300)}}, {{0, 0}}},
        {"huge length still ends", square, {{"count", Var(2)}, {"length", Var(1e20)}}, {{0, 0}, {0, 0}}},
        {"flipped starts at the end",
         line,
         {{"count", Var(3)}, {"flip", Var(true)}},
         {{100, 0}, {50, 0}, {0, 0}}},
        {"single point at the travel", line, {{"count", Var(1)}, {"travel", Var(30.0)}}, {{30, 0}}},
        {"half the length", line, {{"count", Var(3)}, {"length", Var(50.0)}}, {{0, 0}, {25, 0}, {50, 0}}},
        {"offset to the left", line, {{"count", Var(2)}, {"offset", Var(10.0)}}, {{0, 10}, {100, 10}}},
        {"offset to the right", line, {{"count", Var(2)}, {"offset", Var(-10.0)}}, {{0, -10}, {100, -10}}},
        {"no count", line, {{"count", Var(0)}}, {}},
        {"no geometry", PolyMesh(), {{"count", Var(2)}}, {{0, 0}, {0, 0}}},
        {"no geometry per mesh", PolyMesh(), {{"count", Var(2)}, {"mode", Var(short(1))}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = along(c.mesh, {});
        for (const auto& [id, value] : c.attributes)
            node->setAttr(id, value);
        const PointData points = pointsOf(node);
        expectPositions(points.positions, c.points, 1e-4);
        EXPECT_TRUE(points.rotationLines.empty());
    }
}

TEST_F(PathDistributionTest, RotationsFollowThePath) {
    NodeBase* node = along(PolyMesh(polyline({{0, 0}, {100, 0}, {100, 100}})),
                           {{"count", Var(2)}, {"calculateRotations", Var(true)}, {"length", Var(25.0)}});
    const PointData points = pointsOf(node);
    EXPECT_TRUE(points.useRotations);
    ASSERT_EQ(points.rotationLines.size(), 2u);
    EXPECT_NEAR(rotationDegrees(points.rotationLines[0]), 0.0, 1e-6);
    EXPECT_NEAR(rotationDegrees(points.rotationLines[1]), 0.0, 1e-6);
    EXPECT_EQ(points.rotationLines[1].start, points.positions[1]);
}

TEST_F(PathDistributionTest, NothingConnectedRaisesTheNotification) {
    NodeBase* node = add("pathDistribution");
    EXPECT_TRUE(pointsOf(node).positions.empty());
    EXPECT_TRUE(node->getNotificationFlag(0));
}

TEST_F(PathDistributionTest, PerContourAndPerMesh) {
    PolyMesh tree;
    tree.submeshes.emplace_back(polyline({{0, 0}, {10, 0}}));
    orrery::Path twoContours = polyline({{0, 20}, {10, 20}});
    twoContours.append(polyline({{0, 30}, {10, 30}}));
    tree.submeshes.emplace_back(twoContours);
    const struct {
        const char* name;
        short mode;
        std::vector<num2<double>> points;
        std::vector<int> indexes;
        std::vector<int> counts;
    } cases[] = {
        {"per mesh", 1, {{0, 0}, {10, 0}, {0, 20}, {10, 30}}, {0, 0, 1}, {0, 3, 3}},
        {"per contour",
         2,
         {{0, 0}, {10, 0}, {0, 20}, {10, 20}, {0, 30}, {10, 30}},
         {0, 0, 1, 2},
         {0, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = add<IndexProbe>("countProbe");
        probe->base = 2.0;
        probe->growth = -5.0;
        NodeBase* node = along(tree, {{"mode", Var(c.mode)}});
        connect(probe, "out", node, "count");
        expectPositions(pointsOf(node).positions, c.points, 1e-4);
        EXPECT_EQ(probe->indexes, c.indexes);
        EXPECT_EQ(probe->counts, c.counts);
    }
}

TEST(PathPlacement, ParallelContourPointsEqualTheSequentialOnes) {
    const orrery::Path path = polyline({{0, 0}, {100, 0}, {100, 50}, {-20, 80}}, true);
    SkContourMeasureIter contours(path.path, false);
    const sk_sp<SkContourMeasure> contour = contours.next();
    ASSERT_TRUE(contour);
    distributions::PathSettings settings;
    settings.count = 5000;
    settings.travel = 12.5;
    settings.offset = 3.0;
    PointData sequential;
    sequential.useRotations = true;
    PointData parallel = sequential;
    distributions::placeAlongContour(sequential, *contour, settings, 1.0 / 5000, INT_MAX);
    distributions::placeAlongContour(parallel, *contour, settings, 1.0 / 5000);
    ASSERT_EQ(parallel.positions.size(), 5000u);
    EXPECT_EQ(parallel.positions, sequential.positions);
    for (size_t i = 0; i < 5000; ++i) {
        ASSERT_EQ(parallel.rotationLines[i].start, sequential.rotationLines[i].start) << i;
        ASSERT_EQ(parallel.rotationLines[i].end, sequential.rotationLines[i].end) << i;
    }
}

} // namespace
} // namespace orrery::test
