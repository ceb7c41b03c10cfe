#include "core/nodes/shapes/CountLimits.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using PatternShapeTest = orrery::test::ShapeGraphTest;

struct Line {
    num2<double> from;
    num2<double> to;
};

std::vector<Line> linesOf(const orrery::Path& path) {
    std::vector<Line> lines;
    for (int i = 0; i + 1 < path.pointCount(); i += 2)
        lines.push_back({path.pointAt(i), path.pointAt(i + 1)});
    return lines;
}

TEST_F(PatternShapeTest, ParallelLinesAcrossTheLargerSide) {
    const double diagonal = std::sqrt(13600.0) / 2;
    struct Case {
        const char* name;
        num2<int> size;
        int count;
        double angle;
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"four lines",
         {100, 60},
         4,
         0,
         {{{-50, -diagonal}, {-50, diagonal}},
          {{-25, -diagonal}, {-25, diagonal}},
          {{0, -diagonal}, {0, diagonal}},
          {{25, -diagonal}, {25, diagonal}}}},
        {"one line", {100, 60}, 1, 0, {{{-50, -diagonal}, {-50, diagonal}}}},
        {"turned", {100, 60}, 2, 90, {{{diagonal, -50}, {-diagonal, -50}}, {{diagonal, 0}, {-diagonal, 0}}}},
        // More lines than units: a step of 0 stacks them all on the first.
        {"stacked",
         {3, 2},
         4,
         0,
         std::vector<Line>(4, Line{{-1.5, -std::sqrt(13.0) / 2}, {-1.5, std::sqrt(13.0) / 2}})},
        {"no size", {0, 0}, 2, 0, std::vector<Line>(2, Line{{0, 0}, {0, 0}})},
        // The diagonal of sizes whose squares overflow an int.
        {"large", {50000, 50000}, 1, 0, {{{-25000, -35355.34}, {-25000, 35355.34}}}},
        {"no lines", {100, 60}, 0, 0, {}},
    };
    NodeBase* pattern = add("patternShape");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern->setAttr("size", Var(c.size));
        pattern->setAttr("count", Var(c.count));
        pattern->setAttr("angle", Var(c.angle));
        const std::vector<Line> lines = linesOf(*meshOf(pattern, "polyMesh").geometry());
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const double tolerance = std::max(1e-3, std::abs(c.expected[i].to.y) * 1e-6);
            EXPECT_NEAR(lines[i].from.x, c.expected[i].from.x, tolerance);
            EXPECT_NEAR(lines[i].from.y, c.expected[i].from.y, tolerance);
            EXPECT_NEAR(lines[i].to.x, c.expected[i].to.x, tolerance);
            EXPECT_NEAR(lines[i].to.y, c.expected[i].to.y, tolerance);
        }
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(PatternShapeTest, CountsOutOfRangeAreBoundedWithOneWarning) {
    NodeBase* pattern = add("patternShape");
    pattern->setAttr("size", Var(num2<int>{100, 100}));
    for (int count : {-3, INT_MIN}) {
        pattern->setAttr("count", Var(count));
        EXPECT_TRUE(meshOf(pattern, "polyMesh").geometry()->empty());
    }
    pattern->setAttr("count", Var(INT_MAX));
    EXPECT_EQ(meshOf(pattern, "polyMesh").geometry()->pointCount(), 2 * orrery::kMaxContourPoints);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].text, pattern->getId() + ": count -3 is out of range, using 0.");
}

} // namespace
