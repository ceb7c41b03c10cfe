#include "core/scene/s11n/KeyframeMigration.h"

#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/util/NumericKeyframeLayer.h"
#include "core/util/PathFrame.h"
#include "core/values/NodeId.h"
#include "core/values/NumberConversion.h"
#include "core/values/Var.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace orrery {
namespace {

bool isTimeOffsetSeed(const std::string& type) {
    return type == "compositionReference" || type == "footageShape" || type == "imageShader";
}

// One keyframe of a layer: its frame and the key record it keeps.
struct Keyframe {
    int32_t frame;
    KeyData key;
};

s11n::Node keyframeNode(const std::string& id, const Keyframe& keyframe, double curveOffset) {
    s11n::Node node;
    node.nodeId = id;
    node.nodeType = "keyframe";
    setAttributeValue(node, "timeOffset", Var(static_cast<double>(keyframe.frame) - curveOffset));
    setAttributeValue(node, "frame", Var(keyframe.frame));
    setAttributeValue(node, "data", Var(keyframe.key));
    return node;
}

// The first connection into each path, kept in file order; a retargeted connection leaves its list so
// that the next one into that path (in a file that names a curve twice) is found.
class TargetIndex {
public:
    explicit TargetIndex(const std::vector<s11n::Connection>& connections) {
        for (size_t i = 0; i < connections.size(); ++i)
            positions_[connections[i].to].push_back(i);
    }

    std::optional<size_t> takeFirst(const std::string& path) {
        const auto found = positions_.find(path);
        if (found == positions_.end() || found->second.empty())
            return std::nullopt;
        const size_t first = found->second.front();
        found->second.pop_front();
        return first;
    }

private:
    std::unordered_map<std::string, std::deque<size_t>> positions_;
};

} // namespace

void computeHierarchyOffsets(s11n::File& file, TimeOffsetMap& offsets) {
    TimeOffsetMap relative;
    std::deque<std::string> queue;
    for (const s11n::Node& node : file.nodes) {
        if (!isTimeOffsetSeed(node.nodeType))
            continue;
        const auto timeOffset = node.attributes.find("timeOffset");
        if (timeOffset == node.attributes.end())
            continue;
        const double value = timeOffset->second.value.as<double>();
        offsets[node.nodeId] = value;
        relative[node.nodeId] = value;
        queue.push_back(node.nodeId);
    }

    std::unordered_map<std::string, const s11n::NodeMeta*> hierarchy;
    for (const s11n::NodeMeta& meta : file.nodeMeta)
        hierarchy.emplace(meta.nodeId, &meta);
    while (!queue.empty()) {
        const std::string parent = std::move(queue.front());
        queue.pop_front();
        const auto meta = hierarchy.find(parent);
        if (meta == hierarchy.end())
            continue;
        const double parentOffset = offsets[parent];
        for (const std::string& child : meta->second->children) {
            const auto [entry, added] = offsets.emplace(child, parentOffset);
            if (added)
                queue.push_back(child);
            relative[child] = entry->second - parentOffset;
        }
    }

    for (s11n::Node& node : file.nodes) {
        if (const auto found = relative.find(node.nodeId); found != relative.end())
            node.hierarchyOffset = found->second;
    }
}

void convertLayersToKeyframeNodes(s11n::File& file, const TimeOffsetMap& offsets) {
    TargetIndex layerInputs(file.connections);
    std::vector<s11n::Node> keyframeNodes;
    int keyframeNumber = 1;
    for (s11n::Node& curve : file.nodes) {
        const bool numeric = curve.nodeType == "animationCurve";
        if (!numeric && curve.nodeType != "animationPath")
            continue;
        const auto layers = curve.attributes.find("animationLayers");
        if (layers == curve.attributes.end())
            continue;
        const std::string& curveId = curve.nodeId;
        const auto offset = offsets.find(curveId);
        const double curveOffset = offset == offsets.end() ? 0.0 : offset->second;

        s11n::NodeMeta hierarchy;
        hierarchy.nodeId = curveId;
        s11n::Attribute replacement;
        int keyIndex = 0;
        const std::vector<s11n::Attribute> oldLayers = layers->second.list;
        for (size_t layerIndex = 0; layerIndex < oldLayers.size(); ++layerIndex) {
            const s11n::Attribute& layer = oldLayers[layerIndex];
            const std::string layerPath = curveId + ".animationLayers." + std::to_string(layerIndex);
            std::optional<std::string> layerSource;
            if (const std::optional<size_t> input = layerInputs.takeFirst(layerPath + ".layer")) {
                s11n::Connection& connection = file.connections[*input];
                layerSource = connection.from;
                connection.to = layerPath;
            }

            const auto data = layer.compound.find("data");
            const Var dataValue = data == layer.compound.end() ? Var() : data->second.value;
            std::vector<Keyframe> keyframes;
            if (numeric) {
                const auto* keys = dataValue.type() == typeid(NumericKeyframeLayer)
                                       ? dataValue.as_ptr<NumericKeyframeLayer>()
                                       : nullptr;
                if (!keys)
                    continue;
                for (const auto& [frame, key] : *keys) {
                    keyframes.push_back({frame, key});
                    keyframes.back().key.isNumeric = true;
                }
            } else {
                for (const editable::PathFrame& frame : dataValue.as<std::vector<editable::PathFrame>>()) {
                    keyframes.push_back({truncateToInt(frame.key.numValue), frame.key});
                    keyframes.back().key.isNumeric = false;
                    keyframes.back().key.pathValue = frame.path;
                }
            }

            s11n::Attribute element;
            element.value = Var(NodeId());
            replacement.list.push_back(std::move(element));
            for (const Keyframe& keyframe : keyframes) {
                const std::string id = "keyframe#" + std::to_string(keyframeNumber++);
                keyframeNodes.push_back(keyframeNode(id, keyframe, curveOffset));
                if (layerSource)
                    file.connections.push_back({*layerSource, id + ".layer"});
                file.connections.push_back(
                    {id + ".id", curveId + ".keyframes." + std::to_string(keyIndex++)});
                hierarchy.children.push_back(id);
            }
        }
        layers->second = std::move(replacement);
        file.nodeMeta.push_back(std::move(hierarchy));
    }
    for (s11n::Node& node : keyframeNodes)
        file.nodes.push_back(std::move(node));
}

} // namespace orrery
