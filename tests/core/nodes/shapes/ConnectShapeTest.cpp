#include "core/nodes/shapes/ConnectShape.h"
#include "core/nodes/data/PointData.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;
using Segment = std::pair<num2<double>, num2<double>>;

// What a stroke source saw when it was read.
struct StrokeRead {
    int index;
    int count;
    num2<double> position;
    double timeOffset;
    bool operator==(const StrokeRead&) const = default;
};

// A stroke whose width is the Length context it is read under; notes the other contexts.
class LengthStroke : public ElementNode {
public:
    void setup() override {
        getActiveAttribute("out")->context().addContextRequests(
            {context::contextId<context::Length>(), context::contextId<context::Index>(),
             context::contextId<context::Count>(), context::contextId<context::Position>(),
             context::contextId<context::TimeOffset>()});
        setNodeOutput("out", &LengthStroke::calcOut);
    }
    void calcOut(Var& out, InputManager& in) {
        auto* stroke = orrery::heldValue<Stroke>(out);
        if (!stroke)
            return;
        stroke->width = in.contextValue<context::Length>(-1.0);
        reads.push_back({in.contextValue<context::Index>(-1), in.contextValue<context::Count>(-1),
                         in.contextValue<context::Position>(), in.contextValue<context::TimeOffset>(-1.0)});
    }
    std::vector<StrokeRead> reads;
};

class ConnectShapeTest : public ShapeGraphTest {
protected:
    void SetUp() override {
        ShapeGraphTest::SetUp();
        registry.registerDefinitions(registry.definition("distribution")->createInherited("testPointSet"));
        NodeDefinition* stroke = registry.definition("element")->createInherited("testLengthStroke");
        stroke->addAttribute("out", "stroke");
        stroke->setCreator([] { return std::make_unique<LengthStroke>(); });
        registry.registerDefinitions(stroke);
        log.clear();
    }

    NodeBase* points(const std::vector<num2<double>>& positions, std::vector<Line2D> lines = {}) {
        PointData data;
        data.positions = positions;
        data.rotationLines = std::move(lines);
        NodeBase* node = add("testPointSet");
        node->setAttr("out", Var(data));
        return node;
    }

    // A connect shape from the subject points to the target points (none: the subject points again).
    NodeBase* connectShape(const std::vector<num2<double>>& subjects,
                           const std::vector<num2<double>>& targets) {
        NodeBase* node = add("connectShape");
        connect(points(subjects), "id", node, "sourceGenerator");
        if (targets.empty())
            node->setAttr("ignoreTarget", Var(true));
        else
            connect(points(targets), "id", node, "targetGenerator");
        return node;
    }

    static std::vector<num2<double>> row(int n, double step = 10.0, double y = 0.0) {
        std::vector<num2<double>> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back({step * i, y});
        return positions;
    }

    // Each connection's first and last point.
    std::vector<Segment> segments(NodeBase* node) {
        std::vector<Segment> result;
        for (const PolyMesh& connection : meshOf(node, "polyMesh").submeshes) {
            const orrery::Path& path = *connection.geometry();
            result.emplace_back(path.pointAt(0), path.pointAt(path.pointCount() - 1));
        }
        return result;
    }
};

TEST_F(ConnectShapeTest, ByIndexCountsConnectionsBeforeEachPoint) {
    struct Case {
        int maxConnections;
        int skip;
        int skipOffset;
        std::vector<double> startsX;
    };
    const Case cases[] = {
        // A point is passed over only once the count is above the limit.
        {5, 0, 0, {0, 10, 20, 30, 40, 50}},
        {0, 0, 0, {0}},
        {-1, 0, 0, {}},
        {100, 2, 0, {0, 20, 40, 60, 80}},
        {100, 2, 1, {10, 30, 50, 70, 90}},
        // Taken unsigned, -1 wraps to a multiple of 3.
        {100, 3, -1, {0, 10, 40, 70}},
    };
    NodeBase* node = connectShape(row(10), row(12, 10.0, 50.0));
    node->setAttr("targetMode", Var(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.maxConnections << " skip " << c.skip << " offset " << c.skipOffset);
        node->setAttr("maxConnections", Var(c.maxConnections));
        node->setAttr("skip", Var(c.skip));
        node->setAttr("skipOffset", Var(c.skipOffset));
        std::vector<double> starts;
        for (const auto& [from, to] : segments(node)) {
            starts.push_back(from.x);
            EXPECT_EQ(to, (num2<double>{from.x, 50}));
        }
        EXPECT_EQ(starts, c.startsX);
    }
}

TEST_F(ConnectShapeTest, ByIndexPassesOverSubjectsWithoutTarget) {
    NodeBase* node = connectShape(row(5), row(2, 10.0, 50.0));
    node->setAttr("targetMode", Var(2));
    EXPECT_EQ(segments(node).size(), 2u);
}

TEST_F(ConnectShapeTest, SearchModesOverOnePointSet) {
    struct Case {
        int targetMode;
        int limit;
        double distance;
        std::vector<Segment> expected;
    };
    const num2<double> a{0, 0}, b{10, 0}, c{100, 0};
    const Case cases[] = {
        // Each point meets itself first, then its neighbours, each pair once.
        {0, 3, 20, {{a, a}, {a, b}, {b, b}, {c, c}}},
        {0, -1, 20, {{a, a}, {a, b}, {b, b}, {c, c}}},
        {0, 0, 20, {}},
        {0, 3, -20, {{a, a}, {a, b}, {b, b}, {c, c}}},
        // The point itself counts against the nearest but is not joined.
        {1, 2, 0, {{a, b}, {c, b}}},
        {1, 3, 0, {{a, b}, {a, c}, {b, c}}},
        {1, INT_MAX, 0, {{a, b}, {a, c}, {b, c}}},
        {1, 0, 0, {}},
        {1, -1, 0, {}},
        {3, 3, 20, {}},
    };
    NodeBase* node = connectShape({a, b, c}, {});
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << k.targetMode << " limit " << k.limit);
        node->setAttr("targetMode", Var(k.targetMode));
        node->setAttr("maxPerPointConnections", Var(k.limit));
        node->setAttr("distance", Var(k.distance));
        EXPECT_EQ(segments(node), k.expected);
    }
}

TEST_F(ConnectShapeTest, RadiusModeBetweenTwoSets) {
    NodeBase* node = connectShape({{0, 0}, {100, 0}}, {{0, 5}, {0, 15}, {0, 30}, {100, 1}});
    node->setAttr("distance", Var(20.0));
    const std::vector<Segment> expected{{{0, 0}, {0, 5}}, {{0, 0}, {0, 15}}, {{100, 0}, {100, 1}}};
    EXPECT_EQ(segments(node), expected);

    // A distance that depends on the subject point's index gives each point its own radius, and the
    // per-point limit then comes from "maxConnections".
    NodeBase* radius = add("testIndexValue");
    radius->setAttr("base", Var(10.0));
    connect(radius, "out", node, "distance");
    node->setAttr("maxConnections", Var(1));
    const std::vector<Segment> perPoint{{{0, 0}, {0, 5}}, {{100, 0}, {100, 1}}};
    EXPECT_EQ(segments(node), perPoint);
}

TEST_F(ConnectShapeTest, ConnectedStrokeFollowsSquaredLength) {
    NodeBase* node = connectShape({{0, 0}}, {{3, 4}, {6, 8}});
    node->setAttr("targetMode", Var(1));
    EXPECT_FALSE(meshOf(node, "polyMesh").submeshes.at(0).stroke.has_value());
    auto* stroke = add<LengthStroke>("testLengthStroke");
    connect(stroke, "out", node, "stroke");
    std::vector<double> widths;
    for (const PolyMesh& connection : meshOf(node, "polyMesh").submeshes)
        widths.push_back(connection.stroke.value().width);
    EXPECT_EQ(widths, (std::vector<double>{25, 100}));

    // Reads per subject point are made under its index, position and time offset, beside the count.
    node->setAttr("timeOffset", Var(3.0));
    stroke->reads.clear();
    meshOf(node, "polyMesh");
    // The shape's own stroke is read last, by the pipeline, with only the count in place.
    const std::vector<StrokeRead> expected{{0, 1, {0, 0}, 3.0}, {0, 1, {0, 0}, 3.0}, {-1, 1, {0, 0}, -1.0}};
    EXPECT_EQ(stroke->reads, expected);
}

TEST_F(ConnectShapeTest, ProjectionCurvesBendAroundTheProjectionTarget) {
    NodeBase* node = add("connectShape");
    connect(points({{110, 0}}), "id", node, "sourceGenerator");
    connect(points({{100, 20}}), "id", node, "targetGenerator");
    node->setAttr("targetMode", Var(2));
    node->setAttr("lineType", Var(2));
    node->setAttr("autoBezierMode", Var(3));
    NodeBase* centre = rectangle(1, 1);
    centre->setAttr("position", Var(num3<double>{100, 0, 0}));
    connect(centre, "id", node, "projectionTarget");
    const orrery::Path path = *meshOf(node, "polyMesh").submeshes.at(0).geometry();
    EXPECT_EQ(path.pointAt(1), (num2<double>{115, 0}));
    EXPECT_EQ(path.pointAt(2), (num2<double>{100, 10}));
}

TEST_F(ConnectShapeTest, CurveControlPoints) {
    struct Case {
        int lineType;
        int autoBezierMode;
        num2<double> from;
        num2<double> to;
        std::vector<Line2D> lines;
        num2<double> c1;
        num2<double> c2;
    };
    const Case cases[] = {
        // The pair is ordered left to right for the handles, which are then used in reverse.
        {2, 0, {100, 0}, {0, 50}, {}, {50, 0}, {50, 50}},
        {2, 0, {0, 0}, {10, 100}, {}, {0, 50}, {10, 50}},
        {2, 1, {0, 0}, {100, 50}, {}, {50, 0}, {100, 25}},
        {2, 2, {0, 0}, {100, 50}, {}, {0, 25}, {50, 50}},
        // Projection from the origin: away from it by the first factor, towards it by the second.
        {2, 3, {10, 0}, {0, 20}, {}, {15, 0}, {0, 10}},
        {2, 7, {10, 0}, {0, 20}, {}, {0, 0}, {0, 0}},
        // Perpendicular handles of the bias lengths from the lines' first points; none without lines.
        {1, 0, {0, 0}, {100, 0}, {}, {0, 0}, {0, 0}},
        {1, 0, {0, 0}, {100, 0}, {{{0, 0}, {1, 0}}}, {0, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lineType << "/" << c.autoBezierMode);
        NodeBase* node = add("connectShape");
        connect(points({c.from}, c.lines), "id", node, "sourceGenerator");
        connect(points({c.to}), "id", node, "targetGenerator");
        node->setAttr("targetMode", Var(2));
        node->setAttr("lineType", Var(c.lineType));
        node->setAttr("autoBezierMode", Var(c.autoBezierMode));
        const PolyMesh mesh = meshOf(node, "polyMesh");
        ASSERT_EQ(mesh.submeshes.size(), 1u);
        const orrery::Path& path = *mesh.submeshes[0].geometry();
        ASSERT_EQ(path.pointCount(), 4);
        EXPECT_EQ(path.verbAt(1), SkPath::kCubic_Verb);
        EXPECT_EQ(path.pointAt(0), c.from);
        EXPECT_EQ(path.pointAt(1), c.c1);
        EXPECT_EQ(path.pointAt(2), c.c2);
        EXPECT_EQ(path.pointAt(3), c.to);
    }
}

TEST_F(ConnectShapeTest, WithoutPointsOrWhenHidden) {
    NodeBase* unconnected = add("connectShape");
    EXPECT_TRUE(meshOf(unconnected, "polyMesh").submeshes.empty());

    NodeBase* node = connectShape({{0, 0}}, {{1, 0}});
    EXPECT_EQ(segments(node).size(), 1u);
    node->setAttr("hidden", Var(true));
    node->setAttr("distance", Var(0.5));
    EXPECT_EQ(segments(node).size(), 1u);
    for (const std::string& text : log.texts())
        ADD_FAILURE() << text;
}

} // namespace
