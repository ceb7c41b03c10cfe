#include "core/scene/s11n/AttributeValueMigration.h"

#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/util/NumericKeyframeLayer.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orrery {
namespace {

// The connections into each attribute path and the nodes of each id, in file order, indexed once per
// step. Driven converters append nodes and connections and retarget connections into the nodes they add,
// so a lookup skips entries whose target has changed and the index takes in what was appended.
class FileIndex {
public:
    explicit FileIndex(const s11n::File& file) : file_(file) { takeInAppended(); }

    void takeInAppended() {
        for (; connections_ < file_.connections.size(); ++connections_)
            connectionsByTarget_[file_.connections[connections_].to].push_back(connections_);
        for (; nodes_ < file_.nodes.size(); ++nodes_)
            nodesById_.emplace(file_.nodes[nodes_].nodeId, nodes_);
    }

    const s11n::Connection* connectionInto(const std::string& path) const {
        const auto found = connectionsByTarget_.find(path);
        if (found == connectionsByTarget_.end())
            return nullptr;
        for (const size_t position : found->second) {
            if (file_.connections[position].to == path)
                return &file_.connections[position];
        }
        return nullptr;
    }

    std::optional<size_t> node(const std::string& id) const {
        const auto found = nodesById_.find(id);
        return found == nodesById_.end() ? std::nullopt : std::optional<size_t>(found->second);
    }

private:
    const s11n::File& file_;
    size_t connections_ = 0;
    size_t nodes_ = 0;
    std::unordered_map<std::string, std::vector<size_t>> connectionsByTarget_;
    std::unordered_map<std::string, size_t> nodesById_;
};

// The keyframes of the first layer whose "data" holds numeric keyframes.
void convertFirstNumericLayer(s11n::Node& curve, const KeyframeConverter& convertKeyframe) {
    const auto layers = curve.attributes.find("animationLayers");
    if (layers == curve.attributes.end())
        return;
    for (s11n::Attribute& layer : layers->second.list) {
        const auto data = layer.compound.find("data");
        if (data == layer.compound.end() || data->second.value.type() != typeid(NumericKeyframeLayer))
            continue;
        if (auto* keys = data->second.value.as_ptr<NumericKeyframeLayer>()) {
            for (auto& [frame, key] : *keys)
                convertKeyframe(key.numValue);
        }
        return;
    }
}

} // namespace

void migrateAttributeValue(s11n::File& file, const std::string& nodeType, const std::string& attrId,
                           const Var& defaultValue, const ValueConverter& convertValue,
                           const KeyframeConverter& convertKeyframe, const DrivenConverter& convertDriven) {
    FileIndex index(file);
    // A curve that drives this attribute on several nodes is converted once: converting it again would
    // undo the change (negation) or apply it twice (an offset).
    std::unordered_set<size_t> convertedCurves;
    for (size_t i = 0; i < file.nodes.size(); ++i) {
        if (file.nodes[i].nodeType != nodeType)
            continue;
        s11n::Node& node = file.nodes[i];
        if (const auto stored = node.attributes.find(attrId); stored != node.attributes.end()) {
            convertValue(stored->second.value);
        } else {
            Var value = defaultValue.handler()->clone(defaultValue);
            convertValue(value);
            setAttributeValue(node, attrId, value);
        }

        const s11n::Connection* driver = index.connectionInto(node.nodeId + "." + attrId);
        if (!driver)
            continue;
        const std::optional<size_t> source = index.node(splitAttributePath(driver->from).first);
        if (!source)
            continue;
        if (file.nodes[*source].nodeType == "animationCurve") {
            if (convertedCurves.insert(*source).second)
                convertFirstNumericLayer(file.nodes[*source], convertKeyframe);
        } else {
            convertDriven(file.nodes[i]);
            index.takeInAppended();
        }
    }
}

} // namespace orrery
