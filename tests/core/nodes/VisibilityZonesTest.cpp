#include "core/nodes/VisibilityZones.h"
#include "core/nodes/VisibilityCurve.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Zones = std::vector<orrery::VisibilityZone>;

TEST(VisibilityZones, SortAndMergeOverlaps) {
    const struct {
        const char* name;
        Zones zones;
        Zones sorted;
    } cases[] = {
        {"empty", {}, {}},
        {"overlaps merge", {{10, 20}, {0, 5}, {15, 30}}, {{0, 5}, {10, 30}}},
        {"touching zones stay apart", {{0, 10}, {10, 20}}, {{0, 10}, {10, 20}}},
        {"the greater end wins", {{0, 30}, {5, 10}}, {{0, 30}}},
        {"a single zone is kept even when reversed", {{20, 5}}, {{20, 5}}},
        {"chains merge", {{0, 4}, {3, 8}, {7, 12}, {20, 21}}, {{0, 12}, {20, 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zones zones = c.zones;
        orrery::sortZones(zones);
        EXPECT_EQ(zones, c.sorted);
    }
}

} // namespace

namespace {

using orrery::test::NodeGraphTest;

// A visibility curve with areas given as (on key, off key) frames; the keys after "layer" keys sit on
// another layer.
class VisibilityCurveTest : public NodeGraphTest {
protected:
    VisibilityCurve* curveWith(const std::vector<std::pair<int, double>>& keys, NodeBase* layer = nullptr) {
        auto* curve = add<VisibilityCurve>("visibilityCurve");
        addKeys(curve, keys, layer);
        return curve;
    }

    void addKeys(VisibilityCurve* curve, const std::vector<std::pair<int, double>>& keys, NodeBase* layer) {
        for (const auto& [frame, value] : keys)
            addKey(curve, frame, value, layer);
    }
};

TEST_F(VisibilityCurveTest, AreasAreOnFromTheirOnKeyUpToTheirOffKey) {
    auto* curve = curveWith({{10, 1}, {20, -1}, {15, 1}, {30, -1}});
    struct Case {
        double time;
        bool on;
    };
    for (const Case& c : {Case{9.99, false}, Case{10, true}, Case{19.5, true}, Case{20, true},
                          Case{29.99, true}, Case{30, false}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(curve->sampleCurve(c.time), c.on);
        EXPECT_EQ(curve->remoteCompute(c.time, AnimationCurveBase::SamplingMode(3), true).as<bool>(), c.on);
    }
    curve->setAttr("time", Var(12.0));
    EXPECT_TRUE(curve->getAttr("out").as<bool>());
    EXPECT_TRUE(curve->sampleCurveUsingInternalTime());
    EXPECT_EQ(curve->getAttr("range").as<num2<int>>(), (num2<int>{10, 30}));
    EXPECT_FALSE(curveWith({})->sampleCurve(0));
}

TEST_F(VisibilityCurveTest, PairsBecomeZonesAndOnlyDefaultKeysAreSampled) {
    NodeBase* other = add("keyframeLayer");
    auto* curve = curveWith({{40, 1}, {50, -1}, {20, -1}, {5, 1}});
    appendConnected(other, curve, "animationLayers");
    addKeys(curve, {{60, 1}, {70, -1}}, other);
    std::vector<orrery::VisibilityZone> zones{{1, 2}};
    orrery::getZonesFromVisNode(curve, zones);
    EXPECT_EQ(zones, (std::vector<orrery::VisibilityZone>{{5, 20}, {40, 50}, {60, 70}}));
    EXPECT_FALSE(curve->sampleCurve(65));
    EXPECT_EQ(curve->getAttr("range").as<num2<int>>(), (num2<int>{5, 50}));

    addKeys(curve, {{80, 1}}, nullptr);
    EXPECT_TRUE(curve->pairedKeyframes().empty());
    auto* single = curveWith({{3, 1}});
    single->getNodeAttribute("range")->setValue(Var(num2<int>{7, 8}));
    EXPECT_EQ(single->getAttr("range").as<num2<int>>(), (num2<int>{7, 8}));
}

TEST_F(VisibilityCurveTest, OnlyAVisibilityCurveFeedingOnIsFound) {
    auto* shape = rectangle(1, 1);
    EXPECT_EQ(orrery::getVisAnimationNode(nullptr), nullptr);
    EXPECT_EQ(orrery::getVisAnimationNode(shape), nullptr);
    auto* other = rectangle(1, 1);
    auto* curve = curveWith({});
    connect(curve, "out", other, "on");
    EXPECT_EQ(orrery::getVisAnimationNode(other), curve);
    auto* flag = rectangle(1, 1);
    connect(other, "hidden", flag, "on");
    EXPECT_EQ(orrery::getVisAnimationNode(flag), nullptr);
}

} // namespace
