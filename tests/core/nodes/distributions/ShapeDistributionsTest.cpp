#include "core/nodes/distributions/ShapeDistributions.h"

#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/nodes/distributions/DistributionTestSupport.h"
#include <algorithm>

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

TEST_F(ShapeDistributionTest, MeshCentresAndSizes) {
    PolyMesh tree;
    for (double x : {0.0, 20.0, 40.0})
        tree.submeshes.emplace_back(square(x, 0));
    tree.submeshes[1].submeshes.emplace_back(square(20, 20));
    PolyMesh hidden(square(60, 0));
    hidden.setVisible(false);
    tree.submeshes.push_back(hidden);
    const struct {
        const char* name;
        std::vector<std::pair<std::string, Var>> attributes;
        std::vector<num2<double>> points;
        std::vector<num2<double>> sizes;
        int fitMode;
    } cases[] = {
        {"every mesh with geometry",
         {},
         {{5, 5}, {25, 25}, {25, 5}, {45, 5}},
         {{10, 10}, {10, 10}, {10, 10}, {10, 10}},
         0},
        {"the empty root too, last",
         {{"ignoreEmptySubMeshes", Var(false)}},
         {{5, 5}, {25, 25}, {25, 5}, {45, 5}, {0, 0}},
         {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {0, 0}},
         0},
        {"the first two",
         {{"fill", Var(false)}, {"count", Var(2)}},
         {{5, 5}, {25, 25}},
         {{10, 10}, {10, 10}},
         0},
        {"children with their own submeshes",
         {{"useLevels", Var(true)},
          {"level", Var(1)},
          {"scaleMultiplier", Var(2.0)},
          {"scaleToFit", Var(true)}},
         {{5, 5}, {25, 15}, {45, 5}},
         {{20, 20}, {20, 60}, {20, 20}},
         2},
        {"a depth below the tree", {{"useLevels", Var(true)}, {"levelMode", Var(short(3))}}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = onOutline("meshDistribution", tree, {});
        for (const auto& [id, value] : c.attributes)
            node->setAttr(id, value);
        const PointData points = pointsOf(node);
        expectPositions(points.positions, c.points);
        expectPositions(points.sizes, c.sizes);
        EXPECT_EQ(points.fitMode, c.fitMode);
    }
    NodeBase* unconnected = add("meshDistribution");
    EXPECT_TRUE(pointsOf(unconnected).positions.empty());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "No mesh connected."));
}

TEST_F(ShapeDistributionTest, GridCellsInsideTheShape) {
    const auto centred = [](double side) { return PolyMesh(square(-side / 2, -side / 2)); };
    PolyMesh big(polyline({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true));
    const struct {
        const char* name;
        double size;
        bool screenSpace;
        bool resolution;
        size_t count;
    } cases[] = {
        {"cells of the bounds", 10, false, false, 100},
        {"screen space without a resolution", 10, true, false, 0},
        {"screen space grid", 100, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = onOutline("voxelizeDistribution", big,
                                   {{"size", Var(c.size)}, {"screenSpace", Var(c.screenSpace)}});
        if (c.resolution) {
            NodeBase* comp = add("compNode");
            comp->setAttr("resolution", Var(num2<int>{1920, 1080}));
            connect(comp, "resolution", node, "resolution");
        }
        const PointData points = pointsOf(node);
        ASSERT_EQ(points.positions.size(), c.count);
        if (c.count == 100) {
            EXPECT_EQ(points.positions[0], (num2<double>{-45, -45}));
            EXPECT_EQ(points.positions[1], (num2<double>{-45, -35}));
            EXPECT_EQ(points.positions[99], (num2<double>{45, 45}));
        }
        if (c.count == 1) {
            // Cells of 19 by 11 from (-960, -540): the one centre inside lies at (-10, 10).
            EXPECT_EQ(points.positions[0], (num2<double>{-10, 10}));
        }
    }
    NodeBase* fine = onOutline("voxelizeDistribution", centred(10), {{"size", Var(5.0)}});
    const PointData before = pointsOf(fine);
    fine->setAttr("size", Var(0.5));
    EXPECT_EQ(pointsOf(fine).positions, before.positions);
}

TEST_F(ShapeDistributionTest, CrossingsOfEnabledOutlines) {
    NodeBase* node = add("intersectionDistribution");
    const auto addShape = [&](const orrery::Path& path, bool enabled) {
        auto* shape = add<TestOutline>("testOutline");
        shape->mesh = PolyMesh(path);
        const int index = appendConnected(shape, node, "inputShapes", "shape");
        node->setAttr("inputShapes." + std::to_string(index) + ".enabled", Var(enabled));
    };
    addShape(square(0, 0), true);
    addShape(square(5, 5), true);
    std::vector<num2<double>> crossings = pointsOf(node).positions;
    std::sort(crossings.begin(), crossings.end(), [](auto a, auto b) { return a.x < b.x; });
    expectPositions(crossings, {{5, 10}, {10, 5}}, 1e-6);
    node->setAttr("inputShapes.1.enabled", Var(false));
    EXPECT_TRUE(pointsOf(node).positions.empty());
}

TEST(SamplePathPoints, SamplesWrapToTheFirstPoint) {
    const std::vector<double> samples = samplePathPoints(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 8);
    EXPECT_EQ(samples, (std::vector<double>{0, 0, 5, 0, 10, 0, 10, 5, 10, 10, 5, 10, 0, 10, 0, 5}));
    EXPECT_TRUE(samplePathPoints(orrery::Path(), 0).empty());
}

} // namespace
} // namespace orrery::test
