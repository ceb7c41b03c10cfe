#pragma once

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ElementNode.h"
#include "core/nodes/KeyframeNode.h"
#include "core/nodes/RigControlNode.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace orrery::test {

struct AttributeEntry {
    std::string id;
    std::string type;
    std::string defaultValue;
};

// The node types that the graph's own tests build on, laid out as the definitions file lays them out
// (the inherited attributes, then the type's own in key order), so attribute ids agree with the shipped
// file; a scene test compares the two. Tests of the node classes load the shipped file itself.
inline void defineCoreNodeTypes(NodeRegistry& registry) {
    const auto define =
        [&registry](const std::string& type, const std::string& super,
                    std::initializer_list<AttributeEntry> attributes, NodeDefinition::Creator creator,
                    std::initializer_list<std::pair<std::string, std::set<std::string>>> triggers) {
            const NodeDefinition* superDefinition = registry.definition(super);
            NodeDefinition* definition =
                superDefinition ? superDefinition->createInherited(type) : new NodeDefinition(type);
            for (const AttributeEntry& attribute : attributes) {
                AttributeDefinition* added = definition->addAttribute(attribute.id, attribute.type);
                if (!attribute.defaultValue.empty())
                    added->setDefaultValue(attribute.defaultValue);
            }
            for (const auto& [id, ids] : triggers)
                definition->getAttribute(id)->addTriggers(ids);
            definition->setCreator(creator);
            registry.registerDefinitions(definition);
            return const_cast<NodeDefinition*>(registry.definition(type));
        };
    define("element", "",
           {{"channels", "bool", "false"},
            {"hidden", "bool", "false"},
            {"hierarchy", "bool", "false"},
            {"locked", "bool", "false"},
            {"niceName", "string", "\"\""},
            {"schedulingGroupMode", "enum", "0"}},
           [] { return std::make_unique<ElementNode>(); }, {})
        ->setAbstract(true);
    define("transform", "element",
           {{"frozenTransform", "transform", ""},
            {"globalTransform", "transform", ""},
            {"globalTransform3d", "transform44", ""},
            {"is3d", "bool", "false"},
            {"isTransformBoundary", "bool", "false"},
            {"isTransformScope", "bool", "false"},
            {"layoutTransform", "transform", ""},
            {"pivot", "double2", "{\"x\": 0, \"y\": 0}"},
            {"position", "double3", "{\"x\": 0, \"y\": 0, \"z\": 0}"},
            {"rotation", "double3", "{\"x\": 0, \"y\": 0, \"z\": 0}"},
            {"scale", "double2", "{\"x\": 1, \"y\": 1}"},
            {"scopeTransform", "transform", ""},
            {"skew", "double2", "{\"x\": 0, \"y\": 0}"},
            {"transform", "transform", ""},
            {"transform3d", "transform44", ""},
            {"webExport", "enum", "0"}},
           {},
           {{"transform", {"position", "rotation", "scale", "skew", "pivot", "layoutTransform"}},
            {"transform3d", {"position", "rotation", "scale", "skew", "pivot", "layoutTransform", "is3d"}},
            {"globalTransform", {"transform"}},
            {"globalTransform3d", {"transform3d"}}})
        ->setAbstract(true);
    define("drawable", "transform",
           {{"drawOnTopOfParent", "bool", "true"},
            {"fullShape", "polyMesh", ""},
            {"guideLayer", "enum", "0"},
            {"on", "bool", "true"},
            {"opacity", "double", "100"},
            {"outOn", "bool", ""},
            {"polyMesh", "polyMesh", ""},
            {"renderShape", "polyMesh", ""},
            {"renderStatus", "bool", ""},
            {"wireframe", "bool", "false"}},
           {},
           {{"fullShape", {"polyMesh"}},
            {"renderShape", {"polyMesh", "opacity"}},
            {"outOn", {"on"}},
            {"renderStatus", {"polyMesh"}}})
        ->setAbstract(true);
    NodeDefinition* comp = define("compNode", "drawable",
                                  {{"activeAnimationLayer", "nodeId", ""},
                                   {"activeAudioLayer", "nodeId", ""},
                                   {"backgroundColor", "color", "{\"a\": 255, \"r\": 0, \"g\": 0, \"b\": 0}"},
                                   {"beatMarkers", "compound", ""},
                                   {"blurAlign", "double", "50"},
                                   {"blurCentre", "double", "0"},
                                   {"cameraMatrix", "transform44", ""},
                                   {"cameraTransform", "list", ""},
                                   {"endFrame", "int", "249"},
                                   {"endpointMarkers", "nodeId", ""},
                                   {"fitRange", "bool", "false"},
                                   {"fps", "double", "30"},
                                   {"frameRange", "int2", "{\"x\": 0, \"y\": 249}"},
                                   {"inTime", "double", "0"},
                                   {"linearGamma", "bool", "false"},
                                   {"motionBlur", "enum", "0"},
                                   {"motionBlurSamples", "int", "16"},
                                   {"outActiveAnimationLayer", "nodeId", ""},
                                   {"overrides", "list", ""},
                                   {"playbackEnd", "int", "249"},
                                   {"playbackStart", "int", "0"},
                                   {"rangeConstraints", "list", ""},
                                   {"resolution", "int2", "{\"x\": 1920, \"y\": 1080}"},
                                   {"shutterAngle", "double", "180"},
                                   {"startFrame", "int", "0"},
                                   {"time", "double", "0"},
                                   {"timeMarkers", "nodeId", ""},
                                   {"uiTime", "double", ""}},
                                  [] { return std::make_unique<CompNode>(); },
                                  {{"polyMesh", {"resolution", "backgroundColor", "linearGamma"}},
                                   {"time", {"inTime", "frameRange"}},
                                   {"frameRange", {"startFrame", "endFrame", "fitRange", "rangeConstraints"}},
                                   {"uiTime", {"inTime", "frameRange"}},
                                   {"outActiveAnimationLayer", {"activeAnimationLayer"}},
                                   {"cameraMatrix", {"cameraTransform", "resolution"}}});
    comp->getAttribute("rangeConstraints")->addListChild("int2");
    comp->getAttribute("overrides")->addListChild("any");
    comp->getAttribute("cameraTransform")->addListChild("3dTransform");
    for (const auto& [id, type] : std::initializer_list<std::pair<const char*, const char*>>{
             {"enabled", "bool"}, {"bpm", "double"}, {"offset", "double"}, {"bars", "int"}})
        comp->getAttribute("beatMarkers")->addChild(new AttributeDefinition(id, type));
    comp->getAttribute("activeAnimationLayer")->supportedInputNodeTypes.insert("keyframeLayer");
    NodeDefinition* keyframe =
        define("keyframe", "",
               {{"data", "keyData", ""},
                {"frame", "int", "0"},
                {"layer", "nodeId", ""},
                {"timeControl", "nodeId", ""},
                {"timeOffset", "double", "0"}},
               [] { return std::make_unique<KeyframeNode>(); }, {{"frame", {"timeControl", "timeOffset"}}});
    keyframe->getAttribute("layer")->supportedInputNodeTypes.insert("keyframeLayer");
    NodeDefinition* layer = define(
        "keyframeLayer", "element",
        {{"active", "bool", "true"}, {"blendMode", "int", "0"}, {"strength", "double", "100"}}, {}, {});
    layer->getAttribute("strength")->setHardMin(0);
    layer->getAttribute("strength")->setHardMax(100);
    NodeDefinition* rig =
        define("rigControl", "element",
               {{"active", "bool", "true"},
                {"amount", "double2", "{\"x\": 0, \"y\": 0}"},
                {"graph", "list", ""},
                {"out", "double2", ""}},
               [] { return std::make_unique<RigControlNode>(); }, {{"out", {"amount", "active", "graph"}}});
    AttributeDefinition* point = rig->getAttribute("graph")->addListChild("compound");
    for (const auto& [id, type] :
         std::initializer_list<std::pair<const char*, const char*>>{{"interpolation", "int"},
                                                                    {"point", "double2"},
                                                                    {"leftHandle", "double2"},
                                                                    {"rightHandle", "double2"}})
        point->addChild(new AttributeDefinition(id, type));
    NodeDefinition* curve = define("animationCurveBase", "",
                                   {{"activeAnimationLayer", "nodeId", ""},
                                    {"animationLayers", "list", ""},
                                    {"controlType", "int", "0"},
                                    {"disableAnimationLayers", "bool", "false"},
                                    {"keyframes", "list", ""},
                                    {"keyframesOrderCache", "intVector", ""},
                                    {"percent", "double", "0"},
                                    {"postInfinity", "enum", "0"},
                                    {"preInfinity", "enum", "0"},
                                    {"rigControlValues", "double2", "{\"x\": 0, \"y\": 0}"}},
                                   {}, {{"keyframesOrderCache", {"keyframes"}}});
    curve->setAbstract(true);
    curve->getAttribute("activeAnimationLayer")->supportedInputNodeTypes.insert("compNode");
    curve->getAttribute("keyframes")->addListChild("nodeId")->supportedInputNodeTypes.insert("keyframe");
    curve->getAttribute("animationLayers")
        ->addListChild("nodeId")
        ->supportedInputNodeTypes.insert("keyframeLayer");
    define("animationPath", "animationCurveBase",
           {{"celAnimation", "bool", "false"},
            {"legacyConstrain", "bool", "false"},
            {"out", "editablePath2", ""},
            {"time", "double", "0"}},
           [] { return std::make_unique<AnimationCurvePath>(); },
           {{"out",
             {"time", "keyframes", "animationLayers", "activeAnimationLayer", "disableAnimationLayers",
              "preInfinity", "postInfinity", "controlType", "percent", "rigControlValues", "legacyConstrain",
              "celAnimation"}}})
        ->setDefaultOutput("out");
}

} // namespace orrery::test
