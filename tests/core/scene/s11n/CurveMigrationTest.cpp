#include "core/scene/s11n/CurveMigration.h"

#include "core/geometry/editable/EditablePath.h"
#include "core/util/KeyData.h"
#include "core/util/NumericKeyframeLayer.h"
#include "core/util/PathFrame.h"
#include "core/values/VarHandler.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/core/scene/s11n/SceneFixtures.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::childrenOf;
using orrery::test::connectionTexts;
using orrery::test::fileFromText;
using orrery::test::nodeById;

TEST(CurveMigration, CurveTypesComeFromTheDefinitions) {
    EXPECT_TRUE(orrery::isAnimationCurveType("animationCurveBase"));
    EXPECT_FALSE(orrery::isAnimationCurveType("animationCurve"));
    orrery::test::ShippedDefinitions definitions;
    struct Case {
        std::string type;
        bool curve;
    };
    const Case cases[] = {{"animationCurveBase", true},
                          {"animationCurve", true},
                          {"animationPath", true},
                          {"visibilityCurve", true},
                          {"math", false},
                          {"noSuchType", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(orrery::isAnimationCurveType(c.type), c.curve);
    }
}

TEST(CurveMigration, CurvesMoveUnderTheNodesTheyDrive) {
    orrery::test::ShippedDefinitions definitions;
    s11n::File file = fileFromText(R"({
        "nodes": [
            {"nodeId": "compNode#1", "nodeType": "compNode"},
            {"nodeId": "rectangleShape#1", "nodeType": "rectangleShape"},
            {"nodeId": "ellipseShape#1", "nodeType": "ellipseShape"},
            {"nodeId": "animationCurve#3", "nodeType": "animationCurve"},
            {"nodeId": "animationCurve#10", "nodeType": "animationCurve"},
            {"nodeId": "animationCurve#2", "nodeType": "animationCurve"},
            {"nodeId": "animationCurve#5", "nodeType": "animationCurve"},
            {"nodeId": "animationPath#1", "nodeType": "animationPath"},
            {"nodeId": "math#1", "nodeType": "math"},
            {"nodeId": "animationCurve#3", "nodeType": "math"}
        ],
        "nodeMeta": [
            {"nodeId": "compNode#1", "children": ["rectangleShape#1", "animationCurve#3", "ellipseShape#1",
                                                  "animationCurve#10", "animationCurve#5", "math#1",
                                                  "animationPath#1"]},
            {"nodeId": "rectangleShape#1", "children": ["animationCurve#2"]},
            {"nodeId": "ellipseShape#1", "children": []}
        ],
        "connections": [
            {"from": "animationCurve#3.out", "to": "rectangleShape#1.position.x"},
            {"from": "animationCurve#2.out", "to": "ellipseShape#1.radius"},
            {"from": "animationCurve#10.out", "to": "ellipseShape#1.opacity"},
            {"from": "animationCurve#10.out", "to": "rectangleShape#1.opacity"},
            {"from": "animationCurve#5.time", "to": "rectangleShape#1.time"},
            {"from": "math#1.out", "to": "ellipseShape#1.radius"},
            {"from": "animationPath#1.out", "to": "textShape#4.path"}
        ]})");
    orrery::parentCurvesToDrivenNodes(file);
    EXPECT_EQ(childrenOf(file, "compNode#1"),
              (std::vector<std::string>{"rectangleShape#1", "ellipseShape#1", "animationCurve#5", "math#1"}));
    EXPECT_EQ(childrenOf(file, "rectangleShape#1"),
              (std::vector<std::string>{"animationCurve#10", "animationCurve#3"}));
    EXPECT_EQ(childrenOf(file, "ellipseShape#1"),
              (std::vector<std::string>{"animationCurve#10", "animationCurve#2"}));
}

TEST(CurveMigration, LegacyLayersBecomeListElementsWithData) {
    s11n::File file = fileFromText(R"({"nodes": [
        {"nodeId": "animationCurve#1", "nodeType": "animationCurve", "attributes": {"animationLayers": {
            "varType": "animationLayerVector", "expression": "value",
            "value": [{"keyframes": [{"frame": 2, "keyData": {"numValue": 5.0}}]},
                      {"keyframes": [{"frame": 7, "keyData": {"numValue": 1.0}},
                                     {"frame": 3, "keyData": {"numValue": 4.0}}]}]}}},
        {"nodeId": "animationCurve#2", "nodeType": "animationCurve", "attributes": {"animationLayers": {
            "varType": "double", "value": 1.0}}},
        {"nodeId": "animationPath#1", "nodeType": "animationPath", "attributes": {"animationLayers": {
            "varType": "animationLayerVector", "value": [{"keyframes": []}]}}}]})");
    orrery::convertLegacyAnimationLayers(file);
    const s11n::Attribute& layers = nodeById(file, "animationCurve#1").attributes.at("animationLayers");
    EXPECT_EQ(layers.expression, "value");
    EXPECT_EQ(layers.value.handler()->typeName(), "animationLayerVector");
    ASSERT_EQ(layers.list.size(), 2u);
    const NumericKeyframeLayer second = layers.list[1].compound.at("data").value.as<NumericKeyframeLayer>();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.begin()->first, 3);
    EXPECT_EQ(second.begin()->second.numValue, 4.0);
    EXPECT_TRUE(nodeById(file, "animationCurve#2").attributes.at("animationLayers").list.empty());
    EXPECT_TRUE(nodeById(file, "animationPath#1").attributes.at("animationLayers").list.empty());
}

TEST(CurveMigration, LegacyPathsBecomeCurrentPaths) {
    const std::string legacyPath = R"({"fillType": 0, "version": 1.0, "path": [
        {"points": [{"x": 0.0, "y": 0.0}], "type": 0}, {"points": [{"x": 10.0, "y": 0.0}], "type": 1},
        {"points": [{"x": 0.0, "y": 10.0}], "type": 1}, {"type": 5}]})";
    s11n::File file = fileFromText(R"({"nodes": [
        {"nodeId": "editableShape#1", "nodeType": "editableShape", "attributes": {
            "inputPath": {"varType": "editablePath", "locked": true, "value": )" +
                                   legacyPath + R"(}}},
        {"nodeId": "animationPath#1", "nodeType": "animationPath", "attributes": {"animationLayers": {"list": [
            {"compound": {"data": {"varType": "pathFrameVector", "value": [
                {"frameData": {"numValue": 3.0, "interpolation": 2}, "path": )" +
                                   legacyPath + R"(},
                {"frameData": {"numValue": 9.0}, "path": {"path": []}}]}}},
            {},
            {"compound": {"data": {"varType": "double", "value": 2.0}}}]}}}]})");
    orrery::convertLegacyPaths(file);

    const s11n::Attribute& input = nodeById(file, "editableShape#1").attributes.at("inputPath");
    EXPECT_TRUE(input.locked);
    ASSERT_EQ(input.value.handler()->typeName(), "editablePath2");
    EXPECT_EQ(input.value.as<orrery::editable::EditablePath>().pointCount(), 3u);

    const std::vector<s11n::Attribute>& layers =
        nodeById(file, "animationPath#1").attributes.at("animationLayers").list;
    const Var& frames = layers[0].compound.at("data").value;
    ASSERT_EQ(frames.handler()->typeName(), "pathFrame2Vector");
    const auto converted = frames.as<std::vector<orrery::editable::PathFrame>>();
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].path.pointCount(), 3u);
    EXPECT_EQ(converted[0].key.numValue, 3.0);
    EXPECT_EQ(converted[0].key.interpolation, orrery::KeyInterpolationType(2));
    EXPECT_EQ(converted[1].path.pointCount(), 0u);
    EXPECT_EQ(layers[2].compound.at("data").value.handler()->typeName(), "double");
}

TEST(CurveMigration, CurvesDrivingOnBecomeVisibilityCurves) {
    s11n::File file = fileFromText(R"({
        "nodes": [
            {"nodeId": "animationCurve#1", "nodeType": "animationCurve"},
            {"nodeId": "animationCurve#2", "nodeType": "animationCurve"},
            {"nodeId": "keyframe#1", "nodeType": "keyframe", "attributes": {"data": {"varType": "keyData",
                "value": {"numValue": 0.5, "interpolation": 2}}}},
            {"nodeId": "keyframe#2", "nodeType": "keyframe", "attributes": {"data": {"varType": "keyData",
                "value": {"numValue": 0.51}}}},
            {"nodeId": "keyframe#3", "nodeType": "keyframe"},
            {"nodeId": "keyframe#4", "nodeType": "keyframe", "attributes": {"data": {"varType": "keyData",
                "value": {"numValue": 0.3}}}}
        ],
        "nodeMeta": [
            {"nodeId": "group#1", "children": ["animationCurve#1", "animationCurve#2"]},
            {"nodeId": "animationCurve#1", "children": ["keyframe#1", "keyframe#2", "keyframe#3"]},
            {"nodeId": "animationCurve#2", "children": ["keyframe#4"]}
        ],
        "connections": [
            {"from": "animationCurve#1.out", "to": "group#1.on"},
            {"from": "keyframe#1.id", "to": "animationCurve#1.keyframes.0"},
            {"from": "animationCurve#2.out", "to": "group#1.fill.on"}
        ]})");
    orrery::convertVisibilityCurves(file);
    EXPECT_EQ(connectionTexts(file),
              (std::vector<std::string>{"visibilityCurve#1.out -> group#1.on",
                                        "keyframe#1.id -> visibilityCurve#1.keyframes.0",
                                        "animationCurve#2.out -> group#1.fill.on"}));
    EXPECT_EQ(childrenOf(file, "group#1"),
              (std::vector<std::string>{"visibilityCurve#1", "animationCurve#2"}));
    EXPECT_EQ(file.nodeMeta[1].nodeId, "visibilityCurve#1");
    EXPECT_EQ(nodeById(file, "visibilityCurve#1").nodeType, "visibilityCurve");
    struct Case {
        std::string id;
        double value;
    };
    for (const Case& c : {Case{"keyframe#1", -1.0}, Case{"keyframe#2", 1.0}, Case{"keyframe#3", -1.0},
                          Case{"keyframe#4", 0.3}}) {
        SCOPED_TRACE(c.id);
        const KeyData key = nodeById(file, c.id).attributes.at("data").value.as<KeyData>();
        EXPECT_EQ(key.numValue, c.value);
        EXPECT_EQ(key.interpolation, orrery::KeyInterpolationType::Linear);
    }
}

} // namespace
