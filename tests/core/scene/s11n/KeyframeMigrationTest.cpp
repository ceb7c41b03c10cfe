#include "core/scene/s11n/KeyframeMigration.h"

#include "core/scene/s11n/AttributeDefaultsMigration.h"
#include "core/scene/s11n/CurveMigration.h"
#include "core/scene/s11n/Renames.h"
#include "core/util/KeyData.h"
#include "core/values/VarHandler.h"
#include "tests/core/scene/s11n/SceneFixtures.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::childrenOf;
using orrery::test::connectionTexts;
using orrery::test::nodeById;

// A "1.0.18" file: keyframes inside curve layers, under a composition reference with time offset 12 and
// a footage shape with its own offset 5 nested in it.
class KeyframeMigration : public ::testing::Test {
protected:
    s11n::File file = orrery::test::sceneFile("v1.0.18-keyframes.orr");
    orrery::TimeOffsetMap offsets;
};

TEST_F(KeyframeMigration, OffsetsPassDownTheHierarchy) {
    orrery::computeHierarchyOffsets(file, offsets);
    struct Case {
        std::string id;
        double offset;
        double hierarchyOffset;
    };
    const Case cases[] = {
        {"compositionReference#1", 12.0, 12.0}, {"group#1", 12.0, 0.0},
        {"rectangleShape#1", 12.0, 0.0},        {"animationCurve#1", 12.0, 0.0},
        {"animationCurve#3", 12.0, 0.0},        {"footageShape#1", 5.0, -7.0},
        {"animationPath#1", 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(offsets.at(c.id), c.offset);
        EXPECT_EQ(nodeById(file, c.id).hierarchyOffset, c.hierarchyOffset);
    }
    EXPECT_FALSE(offsets.count("compNode#1"));
    EXPECT_FALSE(offsets.count("animationCurve#2"));
    EXPECT_EQ(offsets.size(), std::size(cases));
}

TEST_F(KeyframeMigration, LayersBecomeKeyframeNodesNumberedForTheWholeFile) {
    orrery::computeHierarchyOffsets(file, offsets);
    const size_t nodesBefore = file.nodes.size();
    orrery::convertLayersToKeyframeNodes(file, offsets);

    struct Keyframe {
        std::string id;
        double timeOffset;
        int frame;
        bool numeric;
        double value;
    };
    const Keyframe keyframes[] = {
        {"keyframe#1", 18.0, 30, true, 100.0}, {"keyframe#2", 38.0, 50, true, 250.0},
        {"keyframe#3", 28.0, 40, true, 10.0},  {"keyframe#4", 7.0, 12, false, 12.9},
        {"keyframe#5", 4.0, 4, true, 0.5},     {"keyframe#6", -12.0, 0, true, 0.3},
        {"keyframe#7", 8.0, 20, true, 1.0},
    };
    ASSERT_EQ(file.nodes.size(), nodesBefore + std::size(keyframes));
    for (size_t i = 0; i < std::size(keyframes); ++i) {
        const Keyframe& expected = keyframes[i];
        SCOPED_TRACE(expected.id);
        const s11n::Node& node = file.nodes[nodesBefore + i];
        EXPECT_EQ(node.nodeId, expected.id);
        EXPECT_EQ(node.nodeType, "keyframe");
        EXPECT_EQ(node.attributes.size(), 3u);
        EXPECT_EQ(node.attributes.at("timeOffset").value.as<double>(), expected.timeOffset);
        EXPECT_EQ(node.attributes.at("frame").value.handler()->typeName(), "int");
        EXPECT_EQ(node.attributes.at("frame").value.as<int>(), expected.frame);
        const KeyData key = node.attributes.at("data").value.as<KeyData>();
        EXPECT_EQ(key.isNumeric, expected.numeric);
        EXPECT_EQ(key.numValue, expected.value);
    }
    EXPECT_EQ(nodeById(file, "keyframe#2").attributes.at("data").value.as<KeyData>().interpolation,
              orrery::KeyInterpolationType(2));
    EXPECT_EQ(nodeById(file, "keyframe#4").attributes.at("data").value.as<KeyData>().pathValue.pointCount(),
              1u);

    const std::vector<std::string> connections = {
        "animationCurve#1.out -> rectangleShape#1.position.x",
        "keyframeLayer#1.id -> animationCurve#1.animationLayers.1",
        "animationPath#1.out -> footageShape#1.inputPath",
        "animationCurve#2.out -> ellipseShape#1.opacity",
        "animationCurve#3.out -> group#1.on",
        "ellipseShape#1.radius -> linearGradientShader#1.start.x",
        "keyframe#1.id -> animationCurve#1.keyframes.0",
        "keyframe#2.id -> animationCurve#1.keyframes.1",
        "keyframeLayer#1.id -> keyframe#3.layer",
        "keyframe#3.id -> animationCurve#1.keyframes.2",
        "keyframe#4.id -> animationPath#1.keyframes.0",
        "keyframe#5.id -> animationCurve#2.keyframes.0",
        "keyframe#6.id -> animationCurve#3.keyframes.0",
        "keyframe#7.id -> animationCurve#3.keyframes.1",
    };
    EXPECT_EQ(connectionTexts(file), connections);

    struct Layers {
        std::string curve;
        size_t elements;
        std::vector<std::string> keyframes;
    };
    const Layers layers[] = {
        {"animationCurve#1", 2, {"keyframe#1", "keyframe#2", "keyframe#3"}},
        {"animationPath#1", 1, {"keyframe#4"}},
        {"animationCurve#2", 1, {"keyframe#5"}},
        {"animationCurve#3", 1, {"keyframe#6", "keyframe#7"}},
    };
    for (const Layers& expected : layers) {
        SCOPED_TRACE(expected.curve);
        const s11n::Attribute& replaced = nodeById(file, expected.curve).attributes.at("animationLayers");
        EXPECT_TRUE(replaced.expression.empty());
        ASSERT_EQ(replaced.list.size(), expected.elements);
        for (const s11n::Attribute& element : replaced.list)
            EXPECT_EQ(element.encode(), nlohmann::json({{"varType", "nodeId"}}));
    }
    const std::vector<std::string> addedEntries = {"animationCurve#1", "animationPath#1", "animationCurve#2",
                                                   "animationCurve#3"};
    ASSERT_EQ(file.nodeMeta.size(), 6 + addedEntries.size());
    for (size_t i = 0; i < addedEntries.size(); ++i) {
        EXPECT_EQ(file.nodeMeta[6 + i].nodeId, addedEntries[i]);
        EXPECT_EQ(file.nodeMeta[6 + i].children, layers[i].keyframes);
    }
    EXPECT_FALSE(nodeById(file, "animationCurve#4").attributes.count("animationLayers"));
}

// The steps that follow: gradients, visibility curves and the beat grid.
TEST_F(KeyframeMigration, LaterStepsFinishTheFile) {
    orrery::computeHierarchyOffsets(file, offsets);
    orrery::convertLayersToKeyframeNodes(file, offsets);
    orrery::retargetLinearGradientConnections(file);
    orrery::convertVisibilityCurves(file);
    orrery::moveBeatMarkersToCompositions(file);

    const std::vector<std::string> connections = connectionTexts(file);
    EXPECT_EQ(connections[4], "visibilityCurve#3.out -> group#1.on");
    EXPECT_EQ(connections[5], "ellipseShape#1.radius -> linearGradientShader#1.offset.x");
    EXPECT_EQ(connections[12], "keyframe#6.id -> visibilityCurve#3.keyframes.0");
    EXPECT_EQ(childrenOf(file, "group#1"),
              (std::vector<std::string>{"rectangleShape#1", "visibilityCurve#3"}));
    EXPECT_EQ(childrenOf(file, "visibilityCurve#3"), (std::vector<std::string>{"keyframe#6", "keyframe#7"}));
    EXPECT_EQ(nodeById(file, "visibilityCurve#3").nodeType, "visibilityCurve");
    EXPECT_EQ(nodeById(file, "keyframe#6").attributes.at("data").value.as<KeyData>().numValue, -1.0);
    EXPECT_EQ(nodeById(file, "keyframe#7").attributes.at("data").value.as<KeyData>().numValue, 1.0);
    EXPECT_EQ(nodeById(file, "keyframe#1").attributes.at("data").value.as<KeyData>().numValue, 100.0);

    const s11n::Attribute& beat = nodeById(file, "compNode#1").attributes.at("beatMarkers");
    EXPECT_EQ(beat.encode(), nlohmann::json::parse(R"({"compound": {
        "bars": {"value": 3, "varType": "int"}, "bpm": {"value": 60.0, "varType": "double"},
        "enabled": {"value": true, "varType": "bool"}, "offset": {"value": 2.5, "varType": "double"}}})"));
}

} // namespace
