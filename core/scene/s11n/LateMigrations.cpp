#include "core/scene/s11n/LateMigrations.h"

#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"

#include <regex>
#include <string>
#include <unordered_set>

namespace orrery {
namespace {

template <typename Edit>
void forEachNodeOf(s11n::File& file, std::initializer_list<const char*> types, Edit edit) {
    for (s11n::Node& node : file.nodes) {
        for (const char* type : types) {
            if (node.nodeType == type) {
                edit(node);
                break;
            }
        }
    }
}

// Every match replaced, left to right, when the stored "expression" value is text.
void replaceInExpression(s11n::Node& node, const std::regex& pattern, const char* replacement) {
    const auto found = node.attributes.find("expression");
    if (found == node.attributes.end() || found->second.value.type() != typeid(std::string))
        return;
    found->second.value =
        Var(std::regex_replace(found->second.value.as<std::string>(), pattern, replacement));
}

bool isTransformType(const std::string& type) {
    const NodeRegistry* registry = NodeRegistry::instance();
    const NodeDefinition* definition = registry ? registry->definition(type) : nullptr;
    return definition && definition->isOfType("transform");
}

void retargetRotation(std::string& path, const std::unordered_set<std::string>& transforms) {
    const auto [nodeId, attrId] = splitAttributePath(path);
    if (attrId == "rotation" && transforms.count(nodeId))
        path = nodeId + ".rotation.z";
}

} // namespace

void setDitheringModeAndLegacy(s11n::File& file) {
    forEachNodeOf(file, {"ditheringFilter"}, [](s11n::Node& node) {
        if (node.attributes.count("brightness"))
            setAttributeValue(node, "mode", Var(int32_t(2)));
        setAttributeValue(node, "legacy", Var(true));
    });
}

void setGradientPremultiply(s11n::File& file) {
    forEachNodeOf(file, {"gradientShader", "multiPointGradientShader"}, [](s11n::Node& node) {
        if (node.attributes.count("preMultiply"))
            setAttributeValue(node, "premultiply", Var(false));
    });
}

void setDitheringLegacy(s11n::File& file) {
    forEachNodeOf(file, {"ditheringFilter"},
                  [](s11n::Node& node) { setAttributeValue(node, "legacy", Var(true)); });
}

void moveTransformRotationToZ(s11n::File& file) {
    std::unordered_set<std::string> transforms;
    for (s11n::Node& node : file.nodes) {
        if (!isTransformType(node.nodeType))
            continue;
        transforms.insert(node.nodeId);
        const auto rotation = node.attributes.find("rotation");
        if (rotation == node.attributes.end() || rotation->second.value.type() != typeid(double))
            continue;
        s11n::Attribute moved = rotation->second;
        node.attributes.erase(rotation);
        if (const auto z = node.attributes.find("rotation.z"); z != node.attributes.end())
            z->second.value = moved.value;
        else
            node.attributes.emplace("rotation.z", std::move(moved));
    }
    for (s11n::Connection& connection : file.connections) {
        retargetRotation(connection.to, transforms);
        retargetRotation(connection.from, transforms);
    }
}

void setCurvesLegacyConstrain(s11n::File& file) {
    forEachNodeOf(file, {"animationCurve"},
                  [](s11n::Node& node) { setAttributeValue(node, "legacyConstrain", Var(true)); });
}

void setScriptLegacyPerformance(s11n::File& file) {
    forEachNodeOf(file, {"javaScript"},
                  [](s11n::Node& node) { setAttributeValue(node, "legacyPerformance", Var(true)); });
}

void renameDeformerMeshObject(s11n::File& file) {
    const std::regex mesh("mesh\\.");
    forEachNodeOf(file, {"javaScriptDeformer"}, [&mesh](s11n::Node& node) {
        replaceInExpression(node, mesh, "def.");
        setAttributeValue(node, "legacyPerformance", Var(true));
    });
}

void replaceScriptDeclarations(s11n::File& file) {
    const std::regex let("\\blet\\b");
    const std::regex constant("\\bconst\\b");
    forEachNodeOf(file, {"javaScriptDeformer", "javaScript"}, [&](s11n::Node& node) {
        replaceInExpression(node, let, "var");
        replaceInExpression(node, constant, "var");
    });
}

} // namespace orrery
