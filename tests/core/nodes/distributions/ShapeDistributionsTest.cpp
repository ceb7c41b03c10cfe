#include "core/nodes/distributions/ShapeDistributions.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/nodes/distributions/DistributionTestSupport.h"

namespace orrery::test {
namespace {

using ShapeDistributionTest = DistributionTest;

orrery::Path square(double x, double y) {
    return polyline({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, true);
}

TEST_F(ShapeDistributionTest, PointsOfTheOutline) {
    orrery::Path twoSquares = square(0, 0);
    twoSquares.append(square(20, 0));
    orrery::Path curves;
    curves.moveTo({0, 0});
    curves.quadTo({5, 5}, {10, 0});
    curves.cubicTo({10, 5}, {0, 5}, {0, 10});
    orrery::Path circle;
    circle.path.addCircle(0, 0, 5);
    const struct {
        const char* name;
        orrery::Path path;
        bool fill;
        int count;
        std::vector<num2<double>> points;
    } cases[] = {
        {"corners once", square(0, 0), true, 0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a later contour keeps its repeated start",
         twoSquares,
         true,
         0,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}}},
        {"stopped before the close", square(0, 0), false, 5, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"stopped after the close", square(0, 0), false, 6, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"nothing counted", square(0, 0), false, 0, {}},
        {"end points of curves", curves, true, 0, {{0, 0}, {10, 0}, {0, 10}}},
        // The move point is the whole set, so the close takes it away again.
        {"conics give nothing", circle, true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node =
            onOutline("shapePointDistribution", PolyMesh(c.path),
                      {{"fill", Var(c.fill)}, {"count", Var(c.count)}, {"calculateRotations", Var(true)}});
        const PointData points = pointsOf(node);
        expectPositions(points.positions, c.points);
        EXPECT_TRUE(points.useRotations);
        EXPECT_TRUE(points.rotationLines.empty());
    }
}

TEST_F(ShapeDistributionTest, PointsOnTheEdges) {
    orrery::Path curves;
    curves.moveTo({0, 0});
    curves.quadTo({10, 10}, {20, 0});
    curves.cubicTo({20, 10}, {0, 10}, {0, 20});
    const struct {
        const char* name;
        orrery::Path path;
        double bias;
        std::vector<num2<double>> points;
        std::vector<Line2D> rotations;
    } cases[] = {
        {"midpoints of the sides",
         square(0, 0),
         0.5,
         {{5, 0}, {10, 5}, {5, 10}, {0, 5}},
         {{{10, 0}, {0, 0}}, {{10, 10}, {10, 0}}, {{0, 10}, {10, 10}}, {{0, 0}, {0, 10}}}},
        {"starts of the sides", square(0, 0), 0.0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}},
        {"control legs and a point on the curve",
         curves,
         0.5,
         {{5, 5}, {15, 5}, {10, 10}},
         {{{10, 10}, {0, 0}}, {{20, 0}, {10, 10}}, {{0, 20}, {20, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = onOutline("shapeEdgeDistribution", PolyMesh(c.path), {{"bias", Var(c.bias)}});
        const PointData points = pointsOf(node);
        expectPositions(points.positions, c.points);
        ASSERT_EQ(points.rotationLines.size(), c.points.size());
        for (size_t i = 0; i < c.rotations.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(points.rotationLines[i].start, c.rotations[i].start);
            EXPECT_EQ(points.rotationLines[i].end, c.rotations[i].end);
        }
    }
}

TEST_F(ShapeDistributionTest, AConnectedBiasIsAskedPerEdge) {
    auto* probe = add<IndexProbe>("indexProbe");
    probe->base = 0.0;
    probe->growth = -4.75;
    NodeBase* node = onOutline("shapeEdgeDistribution", PolyMesh(square(0, 0)), {});
    connect(probe, "out", node, "bias");
    // Edge k lies at 0.25 k along its side.
    expectPositions(pointsOf(node).positions, {{0, 0}, {10, 2.5}, {5, 10}, {0, 2.5}});
    EXPECT_EQ(probe->indexes, (std::vector<int>{0, 0, 1, 2, 3}));
    EXPECT_EQ(probe->counts, (std::vector<int>{0, 4, 4, 4, 4}));
}

TEST_F(ShapeDistributionTest, TransformFollowsTheLayersGlobalPosition) {
    NodeBase* parent = add("group");
    parent->setAttr("position", Var(num2<double>{10, 20}));
    NodeBase* layer = add("group", parent);
    layer->setAttr("position", Var(num2<double>{1, 2}));
    layer->setAttr("rotation", Var(45.0));
    NodeBase* node = add("transformDistribution");
    EXPECT_TRUE(pointsOf(node).positions.empty());
    EXPECT_TRUE(node->getNotificationFlag(0));
    connect(layer, "id", node, "inputShape");
    expectPositions(pointsOf(node).positions, {{11, 22}}, 1e-5);
}

TEST_F(ShapeDistributionTest, LiveParticlesBecomePoints) {
    PolyMesh swarm;
    ParticleShapeData& system = swarm.particles.emplace();
    system.pool.worldScale = 10;
    const auto particle = [](bool alive, num2<double> position, num2<double> velocity, int step) {
        ParticleData record;
        record.alive = alive;
        record.position = position;
        record.velocity = velocity;
        record.activationStep = step;
        return record;
    };
    system.pool.particles = {particle(true, {1, 2}, {0, 1}, 3), particle(false, {5, 5}, {1, 0}, 4),
                             particle(true, {-1, 0}, {1, 1}, 7)};
    auto* shape = add<TestOutline>("testOutline");
    shape->mesh = swarm;
    shape->setAttr("scale", Var(num2<double>{2, 2}));
    NodeBase* node = add("particleDistribution");
    connect(shape, "id", node, "inputShape");
    const PointData points = pointsOf(node);
    expectPositions(points.positions, {{20, 40}, {-20, 0}});
    EXPECT_EQ(points.timeOffsets, (std::vector<double>{3, 7}));
    ASSERT_EQ(points.rotationLines.size(), 2u);
    EXPECT_EQ(points.rotationLines[1].end, (num2<double>{1, 1}));
    EXPECT_TRUE(points.useRotations);
    NodeBase* plain = add("particleDistribution");
    connect(rectangle(10, 10), "id", plain, "inputShape");
    EXPECT_TRUE(pointsOf(plain).positions.empty());
    EXPECT_TRUE(pointsOf(plain).useRotations);
}

TEST_F(ShapeDistributionTest, PointToVectorDrawsALineThroughThePoints) {
    PointData points;
    points.positions = {{0, 0}, {10, 0}, {10, 10}};
    const struct {
        bool close;
        std::vector<SkPath::Verb> verbs;
        size_t pointCount;
    } cases[] = {
        {true, {SkPath::kMove_Verb, SkPath::kLine_Verb, SkPath::kLine_Verb, SkPath::kLine_Verb}, 4},
        {false, {SkPath::kMove_Verb, SkPath::kLine_Verb, SkPath::kLine_Verb}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.close);
        NodeBase* source = distribution("customDistribution", {{"input", Var(points)}});
        NodeBase* line = distribution("pointToVector", {{"closePath", Var(c.close)}});
        connect(source, "id", line, "distribution");
        const PolyMesh mesh = meshOf(line, "polyMesh");
        const orrery::Path& path = *mesh.geometry();
        ASSERT_EQ(size_t(path.verbCount()), c.verbs.size());
        for (size_t i = 0; i < c.verbs.size(); ++i)
            EXPECT_EQ(path.verbAt(int(i)), c.verbs[i]);
        const num2<double> last = c.close ? num2<double>{0, 0} : num2<double>{10, 10};
        EXPECT_EQ(path.pointAt(int(c.pointCount) - 1), last);
        ASSERT_TRUE(mesh.stroke);
        EXPECT_EQ(mesh.stroke->width, 1.0);
    }
    EXPECT_TRUE(meshOf(add("pointToVector"), "polyMesh").geometry()->empty());
}

TEST(SamplePathPoints, SamplesWrapToTheFirstPoint) {
    const std::vector<double> samples = samplePathPoints(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 8);
    EXPECT_EQ(samples, (std::vector<double>{0, 0, 5, 0, 10, 0, 10, 5, 10, 10, 5, 10, 0, 10, 0, 5}));
    EXPECT_TRUE(samplePathPoints(orrery::Path(), 0).empty());
}

} // namespace
} // namespace orrery::test
