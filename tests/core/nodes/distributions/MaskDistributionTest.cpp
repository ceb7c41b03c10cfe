#include "tests/core/nodes/distributions/DistributionTestSupport.h"

namespace orrery::test {
namespace {

class MaskDistributionTest : public DistributionTest {
protected:
    // A mask distribution in a composition of 200 by 100 pixels, fed the points.
    NodeBase* masked(const PointData& points, num2<int> resolution = {200, 100}, bool inComp = true) {
        NodeBase* comp = add("compNode");
        comp->setAttr("resolution", Var(resolution));
        NodeBase* source = distribution("customDistribution", {{"input", Var(points)}});
        NodeBase* mask = add("maskDistribution", inComp ? comp : nullptr);
        connect(source, "id", mask, "input");
        return mask;
    }

    void addMask(NodeBase* mask, double side, int mode, bool enabled = true) {
        const int index = appendConnected(rectangle(side, side), mask, "masks", "shape");
        mask->setAttr("masks." + std::to_string(index) + ".mode", Var(mode));
        mask->setAttr("masks." + std::to_string(index) + ".enabled", Var(enabled));
    }
};

TEST_F(MaskDistributionTest, PointsInsideThePaintedMaskRemain) {
    PointData points;
    points.positions = {{0, 0}, {30, 0}, {60, 0}, {-100, 50}, {100, 0}, {0, -49.5}};
    points.timeOffsets = {0, 1, 2, 3, 4, 5};
    points.rotationLines = {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}};
    const struct {
        const char* name;
        std::vector<std::pair<double, int>> masks;
        std::vector<num2<double>> kept;
    } cases[] = {
        {"a ring between the shapes", {{100, 0}, {40, 1}}, {{30, 0}, {0, -49.5}}},
        {"the cut painted over", {{40, 1}, {100, 0}}, {{0, 0}, {30, 0}, {0, -49.5}}},
        {"modes 2 and 3 add and cut", {{100, 2}, {40, 3}}, {{30, 0}, {0, -49.5}}},
        {"the frame's first pixel is in, its far edge out",
         {{400, 0}},
         {{0, 0}, {30, 0}, {60, 0}, {-100, 50}, {0, -49.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* mask = masked(points);
        for (const auto& [side, mode] : c.masks)
            addMask(mask, side, mode);
        const PointData kept = pointsOf(mask);
        expectPositions(kept.positions, c.kept);
        ASSERT_EQ(kept.timeOffsets.size(), c.kept.size());
        if (c.kept.front().x == 30) {
            EXPECT_EQ(kept.timeOffsets.front(), 1);
        }
    }
}

TEST_F(MaskDistributionTest, WithoutAMaskOrAFrame) {
    PointData points;
    points.positions = {{0, 0}, {30, 0}};
    NodeBase* off = masked(points);
    addMask(off, 100, 0, false);
    EXPECT_TRUE(pointsOf(off).positions.empty());
    NodeBase* outside = masked(points, {200, 100}, false);
    addMask(outside, 10, 0);
    EXPECT_EQ(pointsOf(outside).positions, points.positions);
    NodeBase* empty = masked(points, {0, 0});
    addMask(empty, 10, 0);
    EXPECT_TRUE(pointsOf(empty).positions.empty());
}

} // namespace
} // namespace orrery::test
