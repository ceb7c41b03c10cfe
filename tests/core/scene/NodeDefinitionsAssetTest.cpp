#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "tests/core/nodes/CoreNodeTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// The shipped node definitions, read as the application reads them.
class NodeDefinitionsAsset : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
        const nlohmann::json definitions = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(definitions.is_array());
        NodeDefinitionLoader().loadDefinitions(&shipped, definitions);
    }

    NodeRegistry shipped{false};
};

TEST_F(NodeDefinitionsAsset, DeclaresEveryAttributeTheNodeClassesRead) {
    struct Read {
        std::string type;
        std::string attribute;
        std::string valueType;
    };
    const Read reads[] = {
        {"element", "hidden", "bool"},
        {"element", "locked", "bool"},
        {"element", "niceName", "string"},
        {"element", "channels", "bool"},
        {"element", "hierarchy", "bool"},
        {"compNode", "inTime", "double"},
        {"compNode", "uiTime", "double"},
        {"compNode", "frameRange", "int2"},
        {"compNode", "startFrame", "int"},
        {"compNode", "endFrame", "int"},
        {"compNode", "fitRange", "bool"},
        {"compNode", "rangeConstraints", "list"},
        {"compNode", "playbackStart", "int"},
        {"compNode", "playbackEnd", "int"},
        {"compNode", "activeAnimationLayer", "nodeId"},
        {"keyframe", "timeControl", "nodeId"},
        {"keyframe", "timeOffset", "double"},
        {"keyframe", "data", "keyData"},
        {"keyframe", "frame", "int"},
        {"keyframe", "layer", "nodeId"},
        {"keyframeLayer", "strength", "double"},
        {"keyframeLayer", "active", "bool"},
        {"keyframeLayer", "blendMode", "int"},
        {"rigControl", "amount", "double2"},
        {"rigControl", "active", "bool"},
        {"rigControl", "graph", "list"},
        {"rigControl", "out", "double2"},
        {"animationCurveBase", "keyframes", "list"},
        {"animationCurveBase", "keyframesOrderCache", "intVector"},
        {"animationCurveBase", "animationLayers", "list"},
        {"animationCurveBase", "activeAnimationLayer", "nodeId"},
        {"animationCurveBase", "disableAnimationLayers", "bool"},
        {"animationCurveBase", "preInfinity", "enum"},
        {"animationCurveBase", "postInfinity", "enum"},
        {"animationCurveBase", "controlType", "int"},
        {"animationCurveBase", "percent", "double"},
        {"animationCurveBase", "rigControlValues", "double2"},
        {"animationPath", "time", "double"},
        {"animationPath", "legacyConstrain", "bool"},
        {"animationPath", "celAnimation", "bool"},
        {"animationPath", "out", "editablePath2"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.type + "." + read.attribute);
        const NodeDefinition* definition = shipped.definition(read.type);
        ASSERT_NE(definition, nullptr);
        const AttributeDefinition* attribute = definition->getAttribute(read.attribute);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->getType(), read.valueType);
    }
    EXPECT_TRUE(shipped.definition("compNode")->isOfType("element"));
    EXPECT_TRUE(shipped.definition("rigControl")->isOfType("element"));
    EXPECT_TRUE(shipped.definition("animationPath")->isOfType("animationCurveBase"));
    EXPECT_EQ(shipped.definition("animationPath")->getDefaultOutput(), "out");
    EXPECT_EQ(shipped.definition("rigControl")->getAttribute("graph.0")->childCount(), 4u);
}

TEST_F(NodeDefinitionsAsset, MatchesTheLayoutTheNodeTestsBuild) {
    NodeRegistry built(false);
    orrery::test::defineCoreNodeTypes(built);
    for (const NodeDefinition* definition : built.getDefinitions()) {
        SCOPED_TRACE(definition->getNodeType());
        const NodeDefinition* file = shipped.definition(definition->getNodeType());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->getAttributeSize(), definition->getAttributeSize());
        for (size_t i = 0; i < file->getAttributeSize(); ++i) {
            EXPECT_EQ(file->getAttribute(i)->getId(), definition->getAttribute(i)->getId());
            EXPECT_EQ(file->getAttribute(i)->getType(), definition->getAttribute(i)->getType());
            EXPECT_EQ(file->getAttribute(i)->getTriggers(), definition->getAttribute(i)->getTriggers());
        }
    }
}

} // namespace
