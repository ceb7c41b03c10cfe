#include "core/scene/s11n/CurveMigration.h"

#include "core/geometry/LegacyEditablePath.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/util/LegacyAnimationLayerData.h"
#include "core/util/LegacyPathFrame.h"
#include "core/util/NumericKeyframeLayer.h"
#include "core/util/PathFrame.h"
#include "core/values/Var.h"

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orrery {

bool isAnimationCurveType(const std::string& type) {
    if (type == "animationCurveBase")
        return true;
    if (type.empty())
        return false;
    const NodeRegistry* registry = NodeRegistry::instance();
    const NodeDefinition* definition = registry ? registry->definition(type) : nullptr;
    return definition && definition->isOfType("animationCurveBase");
}

void parentCurvesToDrivenNodes(s11n::File& file) {
    std::unordered_map<std::string, std::string> types;
    for (const s11n::Node& node : file.nodes)
        types.emplace(node.nodeId, node.nodeType);
    // Each type is looked up once: a file holds many connections from few types.
    std::unordered_map<std::string, bool> curveTypes;
    const auto isCurve = [&curveTypes](const std::string& type) {
        const auto [entry, added] = curveTypes.emplace(type, false);
        if (added)
            entry->second = isAnimationCurveType(type);
        return entry->second;
    };

    std::unordered_set<std::string> drivingCurves;
    std::unordered_map<std::string, std::set<std::string>> curvesOf;
    for (const s11n::Connection& connection : file.connections) {
        const auto [sourceId, sourceAttr] = splitAttributePath(connection.from);
        if (sourceAttr != "out")
            continue;
        const auto type = types.find(sourceId);
        if (!isCurve(type == types.end() ? std::string() : type->second))
            continue;
        drivingCurves.insert(sourceId);
        curvesOf[splitAttributePath(connection.to).first].insert(sourceId);
    }
    if (drivingCurves.empty())
        return;

    for (s11n::NodeMeta& meta : file.nodeMeta) {
        std::erase_if(meta.children,
                      [&](const std::string& child) { return drivingCurves.count(child) > 0; });
        if (const auto curves = curvesOf.find(meta.nodeId); curves != curvesOf.end())
            meta.children.insert(meta.children.end(), curves->second.begin(), curves->second.end());
    }
}

void convertLegacyAnimationLayers(s11n::File& file) {
    for (s11n::Node& node : file.nodes) {
        if (node.nodeType != "animationCurve")
            continue;
        const auto layers = node.attributes.find("animationLayers");
        if (layers == node.attributes.end() ||
            layers->second.value.type() != typeid(std::vector<LegacyAnimationLayerData>))
            continue;
        const auto* legacy = layers->second.value.as_ptr<std::vector<LegacyAnimationLayerData>>();
        if (!legacy)
            continue;
        for (const LegacyAnimationLayerData& layer : *legacy) {
            s11n::Attribute data;
            data.value = Var(NumericKeyframeLayer(layer.keys));
            s11n::Attribute element;
            element.compound.emplace("data", std::move(data));
            layers->second.list.push_back(std::move(element));
        }
    }
}

void convertLegacyPaths(s11n::File& file) {
    for (s11n::Node& node : file.nodes) {
        if (node.nodeType == "editableShape") {
            const auto input = node.attributes.find("inputPath");
            if (input == node.attributes.end() || input->second.value.type() != typeid(LegacyEditablePath))
                continue;
            if (const auto* legacy = input->second.value.as_ptr<LegacyEditablePath>())
                input->second.value = Var(convertLegacyEditablePath(*legacy));
        } else if (node.nodeType == "animationPath") {
            const auto layers = node.attributes.find("animationLayers");
            if (layers == node.attributes.end())
                continue;
            for (s11n::Attribute& layer : layers->second.list) {
                if (layer.compound.empty())
                    continue;
                Var& data = layer.compound.begin()->second.value;
                if (data.type() != typeid(std::vector<LegacyPathFrame>))
                    continue;
                const auto* legacy = data.as_ptr<std::vector<LegacyPathFrame>>();
                if (!legacy)
                    continue;
                std::vector<editable::PathFrame> frames(legacy->size());
                for (size_t i = 0; i < frames.size(); ++i) {
                    frames[i].path = convertLegacyEditablePath((*legacy)[i].path);
                    frames[i].key = (*legacy)[i].key;
                }
                data = Var(std::move(frames));
            }
        }
    }
}

void convertVisibilityCurves(s11n::File& file) {
    std::unordered_set<std::string> sources;
    for (const s11n::Connection& connection : file.connections) {
        if (splitAttributePath(connection.to).second == "on")
            sources.insert(splitAttributePath(connection.from).first);
    }
    if (sources.empty())
        return;
    std::unordered_set<std::string> keyframes;
    for (const s11n::NodeMeta& meta : file.nodeMeta) {
        if (sources.count(meta.nodeId))
            keyframes.insert(meta.children.begin(), meta.children.end());
    }

    for (s11n::Node& node : file.nodes) {
        if (!keyframes.count(node.nodeId))
            continue;
        KeyData key(true);
        key.numValue = -1.0;
        if (const auto data = node.attributes.find("data"); data != node.attributes.end())
            key.numValue = data->second.value.as<KeyData>().numValue > 0.5 ? 1.0 : -1.0;
        setAttributeValue(node, "data", Var(key));
    }

    const auto rename = [](std::string& text) { renameIdPrefix(text, "animationCurve", "visibilityCurve"); };
    const auto isSource = [&sources](const std::string& path) {
        return sources.count(splitAttributePath(path).first) > 0;
    };
    for (s11n::Connection& connection : file.connections) {
        if (isSource(connection.from))
            rename(connection.from);
        if (isSource(connection.to))
            rename(connection.to);
    }
    for (s11n::NodeMeta& meta : file.nodeMeta) {
        if (sources.count(meta.nodeId))
            rename(meta.nodeId);
        for (std::string& child : meta.children) {
            if (sources.count(child))
                rename(child);
        }
    }
    for (s11n::Node& node : file.nodes) {
        if (sources.count(node.nodeId)) {
            rename(node.nodeId);
            rename(node.nodeType);
        }
    }
}

} // namespace orrery
