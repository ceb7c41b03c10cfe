#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/util/CamelCase.h"
#include "core/values/VarHandler.h"
#include "tests/core/nodes/CoreNodeTypes.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace {

// The shipped node definitions, read as the application reads them.
class NodeDefinitionsAsset : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        definitions = orrery::test::shippedDefinitionsJson();
        ASSERT_TRUE(definitions.is_array());
        NodeDefinitionLoader().loadDefinitions(&shipped, definitions);
    }

    nlohmann::json definitions;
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
        {"compNode", "resolution", "int2"},
        {"compNode", "fps", "double"},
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

TEST_F(NodeDefinitionsAsset, EveryBaseStandsBeforeItsDerivedTypes) {
    for (const nlohmann::json& entry : definitions) {
        const std::string type = entry.value("nodeType", "");
        SCOPED_TRACE(type);
        const NodeDefinition* definition = shipped.definition(type);
        ASSERT_NE(definition, nullptr);
        if (entry.contains("superType")) {
            ASSERT_NE(definition->getSuper(), nullptr);
            EXPECT_EQ(definition->getSuper()->getNodeType(), entry["superType"]);
        }
    }
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

TEST_F(NodeDefinitionsAsset, HoldsTheBasesDefaultNodesAndMigrationTypes) {
    struct Type {
        std::string type;
        std::string base;
        bool isAbstract;
    };
    const Type types[] = {
        {"element", "element", true},
        {"transform", "element", true},
        {"drawable", "transform", true},
        {"shape", "drawable", true},
        {"behaviourBase", "element", true},
        {"behaviour", "behaviourBase", true},
        {"shader", "element", true},
        {"filter", "element", true},
        {"material", "element", true},
        {"animationCurveBase", "animationCurveBase", true},
        {"hiddenFolder", "element", false},
        {"asset", "element", false},
        {"paletteContainer", "element", false},
        {"colorArray", "element", false},
        {"colorSwatch", "element", false},
        {"renderQueue", "element", false},
        {"dynamicIndexManager", "element", false},
        {"compNode", "element", false},
        {"animationCurve", "animationCurveBase", false},
        {"animationPath", "animationCurveBase", false},
        {"visibilityCurve", "animationCurveBase", false},
        {"keyframe", "keyframe", false},
        {"math", "element", false},
    };
    for (const Type& type : types) {
        SCOPED_TRACE(type.type);
        const NodeDefinition* definition = shipped.definition(type.type);
        ASSERT_NE(definition, nullptr);
        EXPECT_TRUE(definition->isOfType(type.base));
        EXPECT_EQ(definition->isAbstract(), type.isAbstract);
    }
}

TEST_F(NodeDefinitionsAsset, DeclaresWhatMigrationReadsAndWrites) {
    struct Read {
        std::string path;
        std::string valueType;
        std::string defaultValue;
    };
    const std::map<std::string, std::vector<Read>> reads = {
        {"math",
         {{"first", "double", "0.0"},
          {"second", "double", "0.0"},
          {"operation", "enum", "0"},
          {"niceName", "string", "\"\""},
          {"out", "double", "0.0"}}},
        {"keyframe", {{"timeOffset", "double", "0.0"}, {"frame", "int", "0"}, {"data", "keyData", ""}}},
        {"animationCurve",
         {{"animationLayers", "list", ""}, {"keyframes", "list", ""}, {"out", "double", "0.0"}}},
        {"animationPath", {{"animationLayers", "list", ""}, {"keyframes", "list", ""}}},
        {"visibilityCurve", {{"animationLayers", "list", ""}, {"keyframes", "list", ""}}},
        {"compNode",
         {{"time", "double", "0.0"},
          {"beatMarkers.enabled", "bool", "false"},
          {"beatMarkers.bpm", "double", "60.0"},
          {"beatMarkers.offset", "double", "0.0"},
          {"beatMarkers.bars", "int", "4"}}},
        {"dynamicIndexManager", {{"dynamicIndex", "int", "0"}}},
        {"material", {{"showInProjectWindow", "bool", "true"}}},
    };
    for (const auto& [type, attributes] : reads) {
        for (const Read& read : attributes) {
            SCOPED_TRACE(type + "." + read.path);
            const AttributeDefinition* attribute = shipped.definition(type)->getAttribute(read.path);
            ASSERT_NE(attribute, nullptr);
            EXPECT_EQ(attribute->getType(), read.valueType);
            if (!read.defaultValue.empty()) {
                EXPECT_EQ(
                    attribute->defaultValue.value.handler()->serialize(attribute->defaultValue.value).dump(),
                    read.defaultValue);
            }
        }
    }
    const AttributeDefinition* beatMarkers = shipped.definition("compNode")->getAttribute("beatMarkers");
    ASSERT_EQ(beatMarkers->childCount(), 4u);
    EXPECT_EQ(beatMarkers->getChild(size_t{3})->getId(), "bars");
    EXPECT_EQ(shipped.definition("math")->getDefaultOutput(), "out");
}

TEST_F(NodeDefinitionsAsset, EveryTypeMakesANodeWhoseClassFindsItsAttributes) {
    const orrery::test::ShippedDefinitions bound;
    log.clear();
    DependencyGraph graph;
    for (const NodeDefinition* definition : bound.registry.getDefinitions()) {
        if (definition->isAbstract())
            continue;
        SCOPED_TRACE(definition->getNodeType());
        std::unique_ptr<NodeBase> node = definition->create();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), definition->getNodeType());
        graph.addNode(std::move(node));
    }
    EXPECT_NE(dynamic_cast<CompNode*>(graph.getNode("compNode#1")), nullptr);
    for (const std::string& line : log.texts())
        EXPECT_EQ(line.find("doesn't exist"), std::string::npos) << line;
}

// The display names ship only where the words made from an id read badly, and name what exists.
TEST_F(NodeDefinitionsAsset, DisplayNamesNameDefinedTypesAndAttributes) {
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeStrings.json");
    const nlohmann::json sections = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(sections.is_array());
    size_t names = 0;
    for (const nlohmann::json& section : sections) {
        ASSERT_EQ(section.value("type", ""), "nodeStrings");
        for (const nlohmann::json& record : section.at("values")) {
            const std::string type = record.at("nodeType");
            SCOPED_TRACE(type);
            const NodeDefinition* definition = shipped.definition(type);
            ASSERT_NE(definition, nullptr);
            if (record.contains("niceName")) {
                EXPECT_NE(record["niceName"], camelCaseToNatural(type));
                ++names;
            }
            const nlohmann::json attributes = record.value("attributes", nlohmann::json::object());
            for (const auto& [id, name] : attributes.items()) {
                SCOPED_TRACE(id);
                EXPECT_NE(definition->getAttribute(id), nullptr);
                EXPECT_NE(name, camelCaseToNatural(id));
                ++names;
            }
        }
    }
    EXPECT_GT(names, 0u);
}

} // namespace
