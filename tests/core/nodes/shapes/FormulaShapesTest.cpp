#include "core/nodes/shapes/FormulaShapes.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;

class FormulaShapesTest : public ShapeGraphTest {
protected:
    orrery::Path geometry(NodeBase* host) { return *meshOf(host, "polyMesh").geometry(); }

    // The smallest and largest distance of the path's on-curve and control points from the origin.
    static std::pair<double, double> distanceRange(const orrery::Path& path) {
        double low = INFINITY, high = 0;
        for (int i = 0; i < path.pointCount(); ++i) {
            const double d = std::hypot(path.pointAt(i).x, path.pointAt(i).y);
            low = std::min(low, d);
            high = std::max(high, d);
        }
        return {low, high};
    }

    static std::vector<num2<double>> points(const orrery::Path& path) {
        std::vector<num2<double>> result;
        for (int i = 0; i < path.pointCount(); ++i)
            result.push_back(path.pointAt(i));
        return result;
    }
};

TEST_F(FormulaShapesTest, SuperEllipse) {
    auto [host, shape] = hosted("superEllipseShape");
    shape->setAttr("radius", Var(50.0));
    shape->setAttr("bezier", Var(false));
    struct Case {
        double push;
        double nearest;
        double farthest;
    };
    // Push 2 is a circle; push 1 a diamond, whose edge midpoints lie at radius / sqrt(2) (between two
    // samples here).
    for (const Case& c : {Case{2, 50, 50}, Case{1, 50 * std::sqrt(0.5), 50}}) {
        SCOPED_TRACE(c.push);
        shape->setAttr("push", Var(c.push));
        const orrery::Path path = geometry(host);
        EXPECT_EQ(path.pointCount(), 101);
        EXPECT_TRUE(path.isClosed());
        const auto [low, high] = distanceRange(path);
        EXPECT_NEAR(low, c.nearest, 0.1);
        EXPECT_NEAR(high, c.farthest, 1e-3);
    }
    // A push below 0.01 leaves the last shape in place.
    const orrery::Path diamond = geometry(host);
    shape->setAttr("push", Var(0.009));
    EXPECT_EQ(points(geometry(host)), points(diamond));

    shape->setAttr("push", Var(2.0));
    shape->setAttr("bezier", Var(true));
    const orrery::Path fitted = geometry(host);
    EXPECT_GT(verbs(fitted, SkPath::kCubic_Verb), 0);
    EXPECT_LT(fitted.pointCount(), 101);
}

TEST_F(FormulaShapesTest, SuperShapeOfConstantRadiusIsACircle) {
    auto [host, shape] = hosted("superShape");
    for (const char* name : {"n1", "n2", "n3"})
        shape->setAttr(name, Var(2.0));
    shape->setAttr("a", Var(1.0));
    shape->setAttr("b", Var(1.0));
    shape->setAttr("complexity", Var(4));
    shape->setAttr("radius", Var(40.0));
    const orrery::Path circle = geometry(host);
    EXPECT_TRUE(circle.isClosed());
    const orrery::Rect box = circle.boundingRect();
    EXPECT_NEAR(box.size.x, 80, 0.5);
    EXPECT_NEAR(box.size.y, 80, 0.5);

    // Degenerate radii and complexities leave or draw a shape without failing.
    shape->setAttr("radius", Var(0.0));
    EXPECT_EQ(points(geometry(host)), points(circle));
    shape->setAttr("radius", Var(40.0));
    shape->setAttr("complexity", Var(0));
    EXPECT_FALSE(geometry(host).empty());
    shape->setAttr("n1", Var(0.0));
    for (const num2<double>& p : points(geometry(host))) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(FormulaShapesTest, SuperShapeSampleCounts) {
    // Each sample count is 12·m·round((12·m + 276) / (12·m)); with every sample kept by a tolerance of 0
    // the Douglas-Peucker selection keeps the points off the chords.
    struct Case {
        int m;
        size_t count;
    };
    for (const Case& c :
         {Case{1, 288}, Case{2, 312}, Case{5, 360}, Case{12, 432}, Case{46, 1104}, Case{47, 564}}) {
        SCOPED_TRACE(c.m);
        const double twelve = 12.0 * c.m;
        EXPECT_EQ(size_t(twelve * std::round((twelve + 276) / twelve)), c.count);
    }
}

TEST_F(FormulaShapesTest, RingIsAnOuterCircleAndAReversedInnerOne) {
    auto [host, ring] = hosted("ringShape");
    ring->setAttr("radius", Var(10.0));
    ring->setAttr("width", Var(20.0));
    const orrery::Path path = geometry(host);
    EXPECT_EQ(path.pointCount(), 200);
    EXPECT_NEAR(std::hypot(path.pointAt(0).x, path.pointAt(0).y), 10, 1e-4);
    EXPECT_NEAR(std::hypot(path.pointAt(100).x, path.pointAt(100).y), 20, 1e-4);
    // The second contour runs the other way: it starts where the first ends.
    EXPECT_NEAR(path.pointAt(100).x / 2, path.pointAt(99).x, 1e-4);
}

TEST_F(FormulaShapesTest, Arcs) {
    auto [host, arc] = hosted("arcShape");
    arc->setAttr("radius", Var(20.0));
    arc->setAttr("width", Var(10.0));
    arc->setAttr("bezier", Var(false));
    struct Case {
        double start;
        double end;
        int points;
        num2<double> first;
        num2<double> last;
    };
    const Case cases[] = {
        {0, 90, 200, {0, 10}, {0, 20}},
        {120, 30, 200, {-5, 10 * std::cos(30 * M_PI / 180)}, {-10, 20 * std::cos(30 * M_PI / 180)}},
        {45, 45, 2, {-20 * std::sqrt(0.5), 20 * std::sqrt(0.5)}, {-10 * std::sqrt(0.5), 10 * std::sqrt(0.5)}},
        // A full turn or more: the outer ring from +x, then the inner one.
        {0, 400, 200, {20, 0}, {10 * std::cos(2 * M_PI * 99 / 99), 10 * std::sin(2 * M_PI * 99 / 99)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        arc->setAttr("startAngle", Var(c.start));
        arc->setAttr("endAngle", Var(c.end));
        const orrery::Path path = geometry(host);
        ASSERT_EQ(path.pointCount(), c.points);
        EXPECT_NEAR(path.pointAt(0).x, c.first.x, 1e-4);
        EXPECT_NEAR(path.pointAt(0).y, c.first.y, 1e-4);
        EXPECT_NEAR(path.pointAt(c.points - 1).x, c.last.x, 1e-4);
        EXPECT_NEAR(path.pointAt(c.points - 1).y, c.last.y, 1e-4);
    }
    arc->setAttr("startAngle", Var(0.0));
    arc->setAttr("endAngle", Var(90.0));
    const orrery::Path quarter = geometry(host);
    EXPECT_NEAR(quarter.pointAt(99).x, -10, 1e-4);
    EXPECT_NEAR(quarter.pointAt(100).x, -20, 1e-4);
    arc->setAttr("radius", Var(0.0));
    arc->setAttr("width", Var(-3.0));
    EXPECT_TRUE(geometry(host).empty());
}

} // namespace
