#include "core/nodes/NodeTypeTable.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace {

using orrery::test::ShapeGraphTest;

class PrimitiveGeneratorsTest : public ShapeGraphTest {
protected:
    orrery::Path geometry(NodeBase* host) { return *meshOf(host, "polyMesh").geometry(); }
};

TEST_F(PrimitiveGeneratorsTest, RectangleCorners) {
    struct Case {
        const char* name;
        num2<double> size;
        double cornerRadius;
        num2<int> edgeDivisions;
        bool chamfer;
        bool vectorize;
        int divisions;
        int points;
        int lines;
        int cubics;
    };
    // Lines count the straight segments drawn (the closing line of a contour is not a verb).
    const Case cases[] = {
        {"sharp with edge divisions", {100, 50}, 0, {2, 1}, false, false, 4, 10, 9, 0},
        {"radii limited to the short side", {100, 50}, 100, {0, 0}, false, false, 4, 17, 4, 4},
        {"empty box with a radius", {0, 0}, 5, {0, 0}, false, false, 4, 17, 4, 4},
        {"chamfer", {100, 50}, 10, {0, 0}, true, false, 4, 9, 8, 0},
        {"vectorized corners", {100, 50}, 10, {0, 0}, false, true, 4, 0, 20, 0},
        {"vectorize without divisions", {100, 50}, 10, {0, 0}, false, true, 0, 17, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [host, rectangle] = hosted("rectangleShape");
        rectangle->setAttr("dimensions", Var(c.size));
        rectangle->setAttr("cornerRadius", Var(c.cornerRadius));
        rectangle->setAttr("edgeDivisions", Var(c.edgeDivisions));
        rectangle->setAttr("chamfer", Var(c.chamfer));
        rectangle->setAttr("vectorize", Var(c.vectorize));
        rectangle->setAttr("divisions", Var(c.divisions));
        const orrery::Path path = geometry(host);
        EXPECT_TRUE(path.isClosed());
        if (c.points) {
            EXPECT_EQ(path.pointCount(), c.points);
        }
        EXPECT_EQ(verbs(path, SkPath::kLine_Verb), c.lines);
        EXPECT_EQ(verbs(path, SkPath::kCubic_Verb), c.cubics);
    }
}

TEST_F(PrimitiveGeneratorsTest, RectangleRadiiAreLimitedToHalfTheShortSide) {
    auto [host, rectangle] = hosted("rectangleShape");
    rectangle->setAttr("dimensions", Var(num2<double>{100, 50}));
    rectangle->setAttr("cornerRadius", Var(100.0));
    const orrery::Path path = geometry(host);
    // Starts at the top-left tangent point; the right side has a straight part of zero length.
    EXPECT_EQ(path.pointAt(0), (num2<double>{-25, -25}));
    EXPECT_EQ(path.pointAt(1), (num2<double>{25, -25}));
    EXPECT_EQ(path.pointAt(4), (num2<double>{50, 0}));
    EXPECT_EQ(path.pointAt(5), (num2<double>{50, 0}));
}

TEST_F(PrimitiveGeneratorsTest, RectanglePerCornerRadii) {
    auto [host, rectangle] = hosted("rectangleShape");
    rectangle->setAttr("dimensions", Var(num2<double>{100, 100}));
    rectangle->setAttr("radiusMode", Var(1));
    rectangle->setAttr("radiusBottom", Var(num2<double>{10, 0}));
    rectangle->setAttr("radiusTop", Var(num2<double>{0, 0}));
    const orrery::Path path = geometry(host);
    // Only the corner at (L, T) is rounded; the others are curves of no size.
    EXPECT_EQ(path.pointAt(0), (num2<double>{-40, -50}));
    EXPECT_EQ(path.pointAt(13), (num2<double>{-50, -40}));
    EXPECT_EQ(path.pointAt(12), (num2<double>{-50, 50}));
}

TEST_F(PrimitiveGeneratorsTest, StarPolygonCircleEllipse) {
    struct Case {
        const char* name;
        const char* type;
        std::function<void(NodeBase*)> set;
        int points;
        num2<double> first;
        int cubics;
    };
    const double r = 10 * std::sqrt(0.5);
    const Case cases[] = {
        {"star with two sides has three",
         "starShape",
         [](NodeBase* n) {
             n->setAttr("sides", Var(2));
             n->setAttr("radius", Var(23.0));
         },
         6,
         {0, 23},
         0},
        {"square",
         "polygonShape",
         [](NodeBase* n) {
             n->setAttr("sides", Var(4));
             n->setAttr("radius", Var(num2<double>{10, 10}));
         },
         4,
         {-r, r},
         0},
        {"triangle points up",
         "polygonShape",
         [](NodeBase* n) {
             n->setAttr("sides", Var(3));
             n->setAttr("radius", Var(num2<double>{10, 10}));
         },
         3,
         {0, 10},
         0},
        {"polygon of one side",
         "polygonShape",
         [](NodeBase* n) {
             n->setAttr("sides", Var(1));
             n->setAttr("radius", Var(num2<double>{10, 5}));
         },
         2,
         {-10, 0},
         0},
        {"circle",
         "circleShape",
         [](NodeBase* n) { n->setAttr("radius", Var(10.0)); },
         100,
         {10 * std::cos(M_PI / 2 + M_PI / 100), 10 * std::sin(M_PI / 2 + M_PI / 100)},
         0},
        {"half ellipse of curves",
         "ellipseShape",
         [](NodeBase* n) {
             n->setAttr("bezier", Var(true));
             n->setAttr("semicircle", Var(true));
             n->setAttr("radius", Var(num2<double>{10, 5}));
         },
         7,
         {0, 5},
         2},
        {"polygon ellipse",
         "ellipseShape",
         [](NodeBase* n) {
             n->setAttr("bezier", Var(false));
             n->setAttr("divisions", Var(1));
             n->setAttr("radius", Var(num2<double>{10, 5}));
         },
         200,
         {10 * std::cos(M_PI / 2 + M_PI / 200), 5 * std::sin(M_PI / 2 + M_PI / 200)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [host, generator] = hosted(c.type);
        c.set(generator);
        const orrery::Path path = geometry(host);
        EXPECT_TRUE(path.isClosed());
        EXPECT_EQ(path.pointCount(), c.points);
        EXPECT_NEAR(path.pointAt(0).x, c.first.x, 1e-4);
        EXPECT_NEAR(path.pointAt(0).y, c.first.y, 1e-4);
        EXPECT_EQ(verbs(path, SkPath::kCubic_Verb), c.cubics);
    }
}

TEST_F(PrimitiveGeneratorsTest, StarInnerRadiusDefaultsToTheRadiusOverTwoPointThree) {
    auto [host, star] = hosted("starShape");
    star->setAttr("radius", Var(23.0));
    star->setAttr("sides", Var(4));
    const orrery::Path path = geometry(host);
    const num2<double> inner = path.pointAt(1);
    EXPECT_NEAR(std::hypot(inner.x, inner.y), 23 / 2.299999952316284, 1e-5);
}

TEST_F(PrimitiveGeneratorsTest, StarReadsDrivenRadiiPerPoint) {
    auto [host, star] = hosted("starShape");
    star->setAttr("sides", Var(3));
    star->setAttr("useIndividualRadii", Var(true));
    NodeBase* driver = add("testIndexValue");
    driver->setAttr("base", Var(10.0));
    connect(driver, "out", star, "radius");
    const orrery::Path path = geometry(host);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const num2<double> tip = path.pointAt(2 * i);
        EXPECT_NEAR(std::hypot(tip.x, tip.y), 10 + i, 1e-4);
    }
}

TEST_F(PrimitiveGeneratorsTest, NegativeAndMissingCountsCountAsZeroWithOneWarning) {
    auto [host, rectangle] = hosted("rectangleShape");
    rectangle->setAttr("edgeDivisions", Var(num2<int>{-5, INT_MIN}));
    const orrery::Path path = geometry(host);
    EXPECT_EQ(path.pointCount(), 4);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);

    auto [circleHost, circle] = hosted("circleShape");
    circle->setAttr("divisions", Var(INT_MIN));
    circle->setAttr("radius", Var(1.0));
    EXPECT_EQ(geometry(circleHost).pointCount(), 100);
}

TEST_F(PrimitiveGeneratorsTest, HostFollowsItsGenerator) {
    auto [host, rectangle] = hosted("rectangleShape");
    host->setAttr("position", Var(num3<double>{5, 0, 0}));
    rectangle->setAttr("dimensions", Var(num2<double>{10, 10}));
    EXPECT_EQ(geometry(host).boundingRect().size.x, 10);
    rectangle->setAttr("dimensions", Var(num2<double>{20, 10}));
    EXPECT_EQ(geometry(host).boundingRect().size.x, 20);

    NodeBase* circle = add("circleShape");
    circle->setAttr("radius", Var(3.0));
    graph.disconnectAttribute(host->getNodeAttribute("generator"));
    connect(circle, "id", host, "generator");
    EXPECT_EQ(geometry(host).pointCount(), 100);

    host->setAttr("frozen", Var(true));
    const double frozenWidth = geometry(host).boundingRect().size.x;
    circle->setAttr("radius", Var(30.0));
    EXPECT_EQ(geometry(host).boundingRect().size.x, frozenWidth);
}

TEST_F(PrimitiveGeneratorsTest, EveryBoundShapeTypeEvaluatesWithItsDefinition) {
    for (const orrery::NodeTypeRow& row : orrery::nodeTypeTable()) {
        const std::string type = row.type;
        const bool ours = type == "basicShape" || type == "basicLine" || type == "duplicator" ||
                          std::string(row.className).find("prim") == 0 || type.ends_with("Shape") ||
                          type.ends_with("Line") || type == "shortestPath" || type == "testFft";
        if (!row.bind || !ours || type == "javaScriptShape")
            continue;
        SCOPED_TRACE(type);
        NodeBase* node = add(type);
        const char* output = node->getNodeAttribute("polyMesh") ? "polyMesh" : "out";
        node->getAttr(output);
    }
    for (const std::string& text : log.texts()) {
        EXPECT_EQ(text.find("attribute doesn't exist"), std::string::npos) << text;
        EXPECT_EQ(text.find("Failed to find definition"), std::string::npos) << text;
    }
}

} // namespace
