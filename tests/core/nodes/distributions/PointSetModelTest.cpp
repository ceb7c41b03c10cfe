#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/PointIndexing.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(PointSetModelTest, RotationsAreDegreesFromZeroUpTo360) {
    const struct {
        Line2D line;
        double degrees;
    } cases[] = {
        {{{0, 0}, {1, 0}}, 0},    {{{0, 0}, {0, 1}}, 90},      {{{0, 0}, {-1, 0}}, 180},
        {{{0, 0}, {0, -1}}, 270}, {{{0, 0}, {1, -1e-300}}, 0}, {{{1, 1}, {2, 2}}, 45},
        {{{0, 0}, {0, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_DOUBLE_EQ(rotationDegrees(c.line), c.degrees);
    }
}

TEST(PointSetModelTest, ReservingLeavesTheListsAlone) {
    PointData points;
    points.positions = {{1, 2}};
    points.reserve(100);
    EXPECT_GE(points.positions.capacity(), 100u);
    EXPECT_GE(points.rotationLines.capacity(), 100u);
    EXPECT_GE(points.sizes.capacity(), 100u);
    EXPECT_EQ(points.timeOffsets.capacity(), 0u);
    EXPECT_EQ(points.positions.size(), 1u);
}

class PointIndexingTest : public orrery::test::GraphTest {};

TEST_F(PointIndexingTest, IndexesCountOnFromTheCopyEvaluated) {
    define("item", {{"value", "double"}});
    const std::unique_ptr<NodeBase> node = create("item");
    const struct {
        std::optional<int> index;
        std::optional<int> count;
        bool useIndex;
        std::vector<int> pushed;
    } cases[] = {
        {2, 3, true, {6, 7, 8, 9}},
        {2, 3, false, {0, 1, 2, 3}},
        {std::nullopt, std::nullopt, true, {0, 1, 2, 3}},
        {2, std::nullopt, true, {2, 3, 4, 5}},
        {2, 0, true, {2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const InputManager manager(node->getNodeAttribute("value"), nullptr, true);
        std::optional<context::Scope<context::Count>> count;
        std::optional<context::Scope<context::Index>> index;
        if (c.count)
            count.emplace(manager, *c.count);
        if (c.index)
            index.emplace(manager, *c.index);
        const distributions::PointIndexing indexing(manager, c.useIndex);
        std::vector<int> pushed;
        for (int point = 0; point < 4; ++point)
            pushed.push_back(indexing.indexOf(point));
        EXPECT_EQ(pushed, c.pushed);
    }
}

} // namespace
