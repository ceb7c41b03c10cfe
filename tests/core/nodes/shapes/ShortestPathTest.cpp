#include "core/nodes/shapes/ShortestPath.h"
#include "core/geometry/PointCloudIndex.h"
#include "core/nodes/data/PointData.h"
#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;
using Points = std::vector<num2<double>>;

// What a fraction source saw when it was read.
struct Read {
    int index;
    int count;
    int sequence;
    bool operator==(const Read&) const = default;
};

// A fraction of "base" plus "step" for every index, noting the contexts it is read under.
class FractionProbe : public ElementNode {
public:
    void setup() override {
        getActiveAttribute("out")->context().addContextRequests({context::contextId<context::Index>(),
                                                                 context::contextId<context::Count>(),
                                                                 context::contextId<context::Sequence>()});
        setNodeOutput("out", &FractionProbe::calcOut);
    }
    void calcOut(Var& out, InputManager& in) {
        auto* value = orrery::heldValue<double>(out);
        if (!value)
            return;
        const int index = in.contextValue<context::Index>(-1);
        reads.push_back({index, in.contextValue<context::Count>(-1), in.contextValue<context::Sequence>(-1)});
        *value = in.value<double>(getActiveAttribute("base")) +
                 in.value<double>(getActiveAttribute("step")) * index;
    }
    std::vector<Read> reads;
};

// A mesh of two children with two squares of 40 each, for routing per level.
class SquareTree : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &SquareTree::calcShape);
    }
    void calcShape(Var& out, InputManager& in) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh)
            return;
        *mesh = PolyMesh();
        for (int child = 0; child < 2; ++child) {
            PolyMesh group;
            for (int square = 0; square < 2; ++square) {
                orrery::Path path;
                path.addScreenRect({100.0 * (2 * child + square), 0}, {40, 40});
                group.addSubmesh(PolyMesh(path));
            }
            mesh->addSubmesh(std::move(group));
        }
        applyCommon(out, in);
    }
};

class ShortestPathTest : public ShapeGraphTest {
protected:
    void SetUp() override {
        ShapeGraphTest::SetUp();
        registry.registerDefinitions(registry.definition("distribution")->createInherited("testPointSet"));
        NodeDefinition* probe = registry.definition("element")->createInherited("testFraction");
        probe->addAttribute("base", "double");
        probe->addAttribute("step", "double");
        probe->addAttribute("out", "double");
        probe->getAttribute("out")->addTriggers({"base", "step"});
        probe->setCreator([] { return std::make_unique<FractionProbe>(); });
        registry.registerDefinitions(probe);
        NodeDefinition* tree = registry.definition("shape")->createInherited("testSquareTree");
        tree->setCreator([] { return std::make_unique<SquareTree>(); });
        registry.registerDefinitions(tree);
        log.clear();
    }

    // Routes over the cloud along the outline of a 200 by 100 rectangle centred on the origin.
    NodeBase* shortestPath(const Points& cloud, NodeBase* shape = nullptr) {
        NodeBase* node = add("shortestPath");
        cloudNode = add("testPointSet");
        setCloud(cloud);
        connect(cloudNode, "id", node, "distribution");
        connect(shape ? shape : rectangle(200, 100), "id", node, "inputShape");
        return node;
    }

    void setCloud(const Points& cloud) {
        PointData data;
        data.positions = cloud;
        cloudNode->setAttr("out", Var(data));
    }

    FractionProbe* fraction(NodeBase* node, const char* attribute, double base, double step) {
        auto* probe = add<FractionProbe>("testFraction");
        probe->setAttr("base", Var(base));
        probe->setAttr("step", Var(step));
        connect(probe, "out", node, attribute);
        return probe;
    }

    std::vector<Points> routes(NodeBase* node) {
        std::vector<Points> result;
        for (const PolyMesh& route : meshOf(node, "polyMesh").submeshes) {
            Points points;
            for (int i = 0; i < route.geometry()->pointCount(); ++i)
                points.push_back(route.geometry()->pointAt(i));
            result.push_back(points);
        }
        return result;
    }

    // Five points along the top edge of the rectangle, from its left corner to its right one.
    static Points topEdge() { return {{-100, -50}, {-50, -50}, {0, -50}, {50, -50}, {100, -50}}; }

    NodeBase* cloudNode = nullptr;
};

TEST_F(ShortestPathTest, RoutesAlongTheCloud) {
    struct Case {
        bool useSearchRadius;
        double searchRadius;
        double endParam;
        std::vector<Points> expected;
    };
    const Case cases[] = {
        // Hops cost their squared length, so the search takes the short hops near the end.
        {false, 10, 1.0 / 3, {{{-100, -50}, {0, -50}, {50, -50}, {100, -50}, {100, -50}}}},
        {true, 60, 1.0 / 3, {{{-100, -50}, {-50, -50}, {0, -50}, {50, -50}, {100, -50}}}},
        // Start and end close together: the start alone, then the end.
        {false, 10, 0.01, {{{-100, -50}, {-94, -50}}}},
        // No cloud point within the radius of the start.
        {true, 10, 1.0 / 3, {}},
        // A radius of 0 never arrives.
        {true, 0, 1.0 / 3, {}},
        {false, 0, 1.0 / 3, {}},
        // Equal fractions make no path.
        {false, 10, 0, {}},
        // Fractions past the end take the outline's last point.
        {false, 10, 7, {{{-100, -50}, {-100, -50}}}},
    };
    NodeBase* node = shortestPath(topEdge());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.useSearchRadius << " " << c.searchRadius << " " << c.endParam);
        node->setAttr("useSearchRadius", Var(c.useSearchRadius));
        node->setAttr("searchRadius", Var(c.searchRadius));
        node->setAttr("endParam", Var(c.endParam));
        const std::vector<Points> found = routes(node);
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], c.expected[i]);
    }
}

TEST_F(ShortestPathTest, TwoCloudPointsAtOnePlaceAreOneStop) {
    Points cloud = topEdge();
    cloud.push_back({0, -50});
    NodeBase* node = shortestPath(cloud);
    node->setAttr("endParam", Var(1.0 / 3));
    node->setAttr("searchRadius", Var(10.0));
    const std::vector<Points> found = routes(node);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (Points{{-100, -50}, {0, -50}, {50, -50}, {100, -50}, {100, -50}}));
}

TEST_F(ShortestPathTest, PathCountFollowsDrivenFractions) {
    NodeBase* node = shortestPath(topEdge());
    node->setAttr("searchRadius", Var(30.0));
    node->setAttr("count", Var(5));
    node->setAttr("endParam", Var(0.25));
    EXPECT_EQ(routes(node).size(), 1u);

    FractionProbe* ends = fraction(node, "endParam", 0.05, 0.05);
    EXPECT_EQ(routes(node).size(), 5u);
    const std::vector<Read> expected{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}, {4, 5, 0}};
    EXPECT_EQ(ends->reads, expected);

    node->setAttr("count", Var(-3));
    EXPECT_TRUE(routes(node).empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::warn);
}

TEST_F(ShortestPathTest, OverlayMarksTheCloudPoints) {
    auto* node = dynamic_cast<ShortestPath*>(shortestPath({{8, 8}, {24, 16}}));
    ASSERT_TRUE(node->hasDebugDraw());
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(32, 32);
    surface->getCanvas()->clear(SK_ColorTRANSPARENT);
    node->renderDebug(surface->getCanvas(), SkMatrix());
    SkBitmap bitmap;
    bitmap.allocN32Pixels(32, 32);
    ASSERT_TRUE(surface->readPixels(bitmap, 0, 0));
    EXPECT_EQ(bitmap.getColor(8, 8), SK_ColorRED);
    EXPECT_EQ(bitmap.getColor(24, 16), SK_ColorRED);
    EXPECT_EQ(bitmap.getColor(16, 24), SK_ColorTRANSPARENT);
    // A view of no scale draws nothing.
    surface->getCanvas()->clear(SK_ColorTRANSPARENT);
    node->renderDebug(surface->getCanvas(), SkMatrix::Scale(0, 0));
    ASSERT_TRUE(surface->readPixels(bitmap, 0, 0));
    EXPECT_EQ(bitmap.getColor(8, 8), SK_ColorTRANSPARENT);
}

TEST_F(ShortestPathTest, TooSmallCloudGivesAnEmptyMeshWithoutThePipeline) {
    NodeBase* node = shortestPath({{0, -50}});
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xff112233u))));
    connect(material, "out", node, "material");
    node->setAttr("endParam", Var(0.5));
    EXPECT_FALSE(meshOf(node, "polyMesh").fill.has_value());
    setCloud(topEdge());
    EXPECT_TRUE(meshOf(node, "polyMesh").fill.has_value());
}

TEST_F(ShortestPathTest, RoutesFollowTheOutlineAndTheCloud) {
    NodeBase* outline = rectangle(200, 100);
    NodeBase* node = shortestPath(topEdge(), outline);
    node->setAttr("endParam", Var(0.25));
    node->setAttr("searchRadius", Var(10.0));
    ASSERT_EQ(routes(node).size(), 1u);
    outline->setAttr("size", Var(num2<double>{100, 100}));
    std::vector<Points> found = routes(node);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].front(), (num2<double>{-50, -50}));
    setCloud({{-50, -50}, {0, -50}, {50, -50}});
    EXPECT_EQ(routes(node), (std::vector<Points>{{{-50, -50}, {0, -50}, {50, -50}, {50, -50}}}));
}

TEST_F(ShortestPathTest, DisconnectedOutlineKeepsTheLastRoutes) {
    NodeBase* node = shortestPath(topEdge());
    node->setAttr("endParam", Var(1.0 / 3));
    node->setAttr("searchRadius", Var(10.0));
    ASSERT_EQ(routes(node).size(), 1u);
    graph.disconnectAttribute(node->getNodeAttribute("inputShape"));
    node->setAttr("searchRadius", Var(11.0));
    EXPECT_EQ(routes(node).size(), 1u);
}

TEST_F(ShortestPathTest, LevelsRouteEachMeshUnderItsSequence) {
    Points cloud;
    for (double x : {0, 100, 200, 300})
        for (double dx : {0, 20, 40})
            for (double y : {0, 40})
                cloud.push_back({x + dx, y});
    NodeBase* node = shortestPath(cloud, add("testSquareTree"));
    node->setAttr("useLevels", Var(true));
    node->setAttr("searchRadius", Var(5.0));
    FractionProbe* ends = fraction(node, "endParam", 0.25, 0.0);
    struct Case {
        int level;
        int levelMode;
        size_t routes;
        std::vector<int> sequences;
    };
    const Case cases[] = {
        {5, 2, 4, {0, 1, 2, 3}},
        {1, 0, 2, {0, 1}},
        {5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << "/" << c.levelMode);
        node->setAttr("level", Var(c.level));
        node->setAttr("levelMode", Var(short(c.levelMode)));
        ends->reads.clear();
        const PolyMesh result = meshOf(node, "polyMesh");
        EXPECT_EQ(result.submeshes.size(), c.routes);
        std::vector<int> sequences;
        for (const Read& read : ends->reads)
            sequences.push_back(read.sequence);
        EXPECT_EQ(sequences, c.sequences);
    }
}

TEST_F(ShortestPathTest, ParallelRoutesMatchSerialOnes) {
    Points cloud;
    for (int x = -100; x <= 100; x += 10)
        for (int y = -50; y <= 50; y += 10)
            cloud.push_back({double(x), double(y)});
    NodeBase* node = shortestPath(cloud);
    node->setAttr("searchRadius", Var(8.0));
    fraction(node, "endParam", 0.0, 1.0 / 1001);
    node->setAttr("count", Var(1000));
    const std::vector<Points> serial = routes(node);
    node->setAttr("count", Var(1001));
    std::vector<Points> parallel = routes(node);
    ASSERT_EQ(parallel.size(), serial.size() + 1);
    parallel.pop_back();
    EXPECT_EQ(parallel, serial);
}

} // namespace
