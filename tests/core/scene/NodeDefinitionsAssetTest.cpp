#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ComponentNode.h"
#include "core/nodes/KeyframeNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/RigControlNode.h"
#include "core/nodes/TimeMarkerNode.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/util/CamelCase.h"
#include "core/values/VarHandler.h"
#include "tests/core/nodes/CoreNodeTypes.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/core/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
        {"animationCurve", "dataType", "enum"},
        {"animationCurve", "legacyConstrain", "bool"},
        {"animationCurve", "offset", "double"},
        {"animationCurve", "time", "double"},
        {"behaviourBase", "falloffs", "list"},
        {"behaviourBase", "hidden", "bool"},
        {"behaviourBase", "on", "bool"},
        {"behaviourBase", "out", "any"},
        {"compNode", "activeAudioLayer", "nodeId"},
        {"compNode", "backgroundColor", "color"},
        {"compNode", "beatMarkers", "compound"},
        {"compNode", "blurAlign", "double"},
        {"compNode", "blurCentre", "double"},
        {"compNode", "cameraMatrix", "transform44"},
        {"compNode", "cameraTransform", "list"},
        {"compNode", "endpointMarkers", "nodeId"},
        {"compNode", "fps", "double"},
        {"compNode", "linearGamma", "bool"},
        {"compNode", "motionBlur", "enum"},
        {"compNode", "motionBlurSamples", "int"},
        {"compNode", "resolution", "int2"},
        {"compNode", "shutterAngle", "double"},
        {"compNode", "time", "double"},
        {"compNode", "timeMarkers", "nodeId"},
        {"component", "editing", "bool"},
        {"component", "showLayerNames", "bool"},
        {"drawable", "drawOnTopOfParent", "bool"},
        {"drawable", "fullShape", "polyMesh"},
        {"drawable", "hidden", "bool"},
        {"drawable", "on", "bool"},
        {"drawable", "opacity", "double"},
        {"drawable", "outOn", "bool"},
        {"drawable", "polyMesh", "polyMesh"},
        {"drawable", "renderShape", "polyMesh"},
        {"drawable", "renderStatus", "bool"},
        {"drawable", "rotation", "double3"},
        {"drawable", "transform", "transform"},
        {"drawable", "wireframe", "bool"},
        {"falloff", "out", "doubleVector"},
        {"filter", "out", "any"},
        {"planarCamera", "blur", "bool"},
        {"planarCamera", "blurAmount", "double"},
        {"planarCamera", "blurRange", "double2"},
        {"planarCamera", "cameraType", "enum"},
        {"planarCamera", "fog", "bool"},
        {"planarCamera", "fogColor", "color"},
        {"planarCamera", "fogRange", "double2"},
        {"planarCamera", "lookAt", "double3"},
        {"planarCamera", "lookAtOffset", "double3"},
        {"planarCamera", "out", "3dTransform"},
        {"planarCamera", "position", "double3"},
        {"planarCamera", "positionOffset", "double3"},
        {"planarCamera", "rotation", "double3"},
        {"planarCamera", "zoom", "double"},
        {"shape", "blendMode", "enum"},
        {"shape", "clippingMode", "int"},
        {"shape", "deformers", "list"},
        {"shape", "excludeFromLayout", "bool"},
        {"shape", "featherAmount", "double"},
        {"shape", "featherMasks", "bool"},
        {"shape", "filters", "list"},
        {"shape", "frozen", "bool"},
        {"shape", "frozenTransform", "transform"},
        {"shape", "fullShape", "polyMesh"},
        {"shape", "globalTransform", "transform"},
        {"shape", "guideLayer", "enum"},
        {"shape", "maskCache", "polyMesh"},
        {"shape", "masks", "list"},
        {"shape", "material", "fill"},
        {"shape", "matteCache", "polyMesh"},
        {"shape", "matteMode", "int"},
        {"shape", "motionBlur", "enum"},
        {"shape", "motionBlurFilter", "nodeId"},
        {"shape", "opacity", "double"},
        {"shape", "polyMesh", "polyMesh"},
        {"shape", "renderShape", "polyMesh"},
        {"shape", "stroke", "stroke"},
        {"shape", "trackMattes", "list"},
        {"timeMarker", "absTime", "double"},
        {"timeMarker", "frameRange", "int2"},
        {"timeMarker", "out", "double"},
        {"timeMarker", "relTime", "double"},
        {"timeMarker", "useRelPlacement", "bool"},
        {"timeMarkerFolder", "needUpdate", "bool"},
        {"transform", "frozenTransform", "transform"},
        {"transform", "globalTransform", "transform"},
        {"transform", "isTransformBoundary", "bool"},
        {"transform", "layoutTransform", "transform"},
        {"transform", "pivot", "double2"},
        {"transform", "position", "double3"},
        {"transform", "rotation", "double3"},
        {"transform", "scale", "double2"},
        {"transform", "scopeTransform", "transform"},
        {"transform", "skew", "double2"},
        {"transform", "transform", "transform"},
        {"transform", "webExport", "enum"},
        {"visibilityCurve", "time", "double"},
        {"transform", "is3d", "bool"},
        {"transform", "transform3d", "transform44"},
        {"transform", "globalTransform3d", "transform44"},
        {"transform", "isTransformScope", "bool"},
        {"compNode", "outActiveAnimationLayer", "nodeId"},
        {"compNode", "polyMesh", "polyMesh"},
        {"visibilityCurve", "out", "bool"},
        {"visibilityCurve", "range", "int2"},
        {"animationCurve", "out", "double"},
        {"animationPath", "time", "double"},
        {"animationPath", "legacyConstrain", "bool"},
        {"animationPath", "celAnimation", "bool"},
        {"animationPath", "out", "editablePath2"},
        {"distribution", "out", "pointData"},
        {"jsmath", "array", "list"},
        {"jsmath", "array.0", "double"},
        {"jsmath", "expression", "string"},
        {"jsmath", "out", "double"},
        {"javaScript", "array", "dynamic"},
        {"javaScript", "expression", "string"},
        {"javaScript", "out", "any"},
        {"javaScriptShape", "generator", "polyMesh"},
        {"javaScriptDeformer", "array", "dynamic"},
        {"javaScriptDeformer", "expression", "string"},
        {"javaScriptDeformer", "out", "any"},
        {"particleModifier", "affectOnly", "bool"},
        {"particleModifier", "affectId", "int"},
        {"particleModifier", "falloffs", "list"},
        {"javaScriptModifier", "enabled", "bool"},
        {"javaScriptModifier", "strength", "double"},
        {"javaScriptModifier", "array", "dynamic"},
        {"javaScriptModifier", "expression", "string"},
        {"javaScriptModifier", "time", "int"},
        {"javaScriptModifier", "out", "particlePoolData"},
        {"javaScriptModifier", "polyMesh", "polyMesh"},
        {"asset", "out", "assetId"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.type + "." + read.attribute);
        const NodeDefinition* definition = shipped.definition(read.type);
        ASSERT_NE(definition, nullptr);
        const AttributeDefinition* attribute = definition->getAttribute(read.attribute);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->getType(), read.valueType);
    }
    EXPECT_TRUE(shipped.definition("compNode")->isOfType("drawable"));
    EXPECT_TRUE(shipped.definition("planarCamera")->isOfType("drawable"));
    EXPECT_TRUE(shipped.definition("component")->isOfType("shape"));
    EXPECT_TRUE(shipped.definition("animationCurve")->isOfType("animationCurveBase"));
    EXPECT_TRUE(shipped.definition("rigControl")->isOfType("element"));
    EXPECT_TRUE(shipped.definition("animationPath")->isOfType("animationCurveBase"));
    EXPECT_EQ(shipped.definition("animationPath")->getDefaultOutput(), "out");
    EXPECT_EQ(shipped.definition("rigControl")->getAttribute("graph.0")->childCount(), 4u);
}

TEST_F(NodeDefinitionsAsset, DeclaresTheChildrenTheNodeClassesReadByPosition) {
    struct Children {
        std::string path;
        std::vector<std::string> types;
    };
    const Children lists[] = {
        {"shape.masks.0", {"nodeId", "bool", "int"}},
        {"shape.trackMattes.0", {"nodeId", "bool"}},
        {"behaviourBase.falloffs.0", {"nodeId", "bool", "int"}},
        {"compNode.beatMarkers", {"bool", "double", "double", "int"}},
    };
    for (const Children& list : lists) {
        SCOPED_TRACE(list.path);
        const size_t dot = list.path.find('.');
        const AttributeDefinition* parent =
            shipped.definition(list.path.substr(0, dot))->getAttribute(list.path.substr(dot + 1));
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(parent->childCount(), list.types.size());
        for (size_t i = 0; i < list.types.size(); ++i)
            EXPECT_EQ(parent->getChild(i)->getType(), list.types[i]);
    }
    for (const auto& [path, type] : {std::pair{"deformers.0", "nodeId"}, std::pair{"filters.0", "nodeId"}}) {
        ASSERT_NE(shipped.definition("shape")->getAttribute(path), nullptr);
        EXPECT_EQ(shipped.definition("shape")->getAttribute(path)->getType(), type);
    }
    EXPECT_EQ(shipped.definition("compNode")->getAttribute("cameraTransform.0")->getType(), "3dTransform");
}

TEST(NodeDefinitionsBinding, EveryBoundTypeMakesANodeOfItsClass) {
    orrery::bindNodeTypesAndClasses(nullptr, nullptr);
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
    NodeRegistry registry;
    NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file, nullptr, false));
    const auto made = [&registry](const char* type) { return registry.definition(type)->create(); };
    EXPECT_TRUE(dynamic_cast<ShapeNode*>(made("shape").get()));
    EXPECT_TRUE(dynamic_cast<GroupNode*>(made("group").get()));
    EXPECT_TRUE(dynamic_cast<ComponentNode*>(made("component").get()));
    EXPECT_TRUE(dynamic_cast<CompNode*>(made("compNode").get()));
    EXPECT_TRUE(dynamic_cast<PlanarCamera*>(made("planarCamera").get()));
    EXPECT_TRUE(dynamic_cast<AnimationCurveNode*>(made("animationCurve").get()));
    EXPECT_TRUE(dynamic_cast<VisibilityCurve*>(made("visibilityCurve").get()));
    EXPECT_TRUE(dynamic_cast<TimeMarkerNode*>(made("timeMarker").get()));
    EXPECT_TRUE(dynamic_cast<TimeMarkerFolder*>(made("timeMarkerFolder").get()));
    EXPECT_TRUE(dynamic_cast<KeyframeNode*>(made("keyframe").get()));
    EXPECT_TRUE(dynamic_cast<RigControlNode*>(made("rigControl").get()));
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
    // Script nodes make their isolates when set up, as they do once the application's engine runs.
    orrery::test::ensureScriptEngine();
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
