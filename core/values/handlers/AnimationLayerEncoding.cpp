#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/JsonElements.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

using Keys = std::map<int32_t, KeyData>;

const VarHandler& keyHandler() {
    return *handlerForType<KeyData>();
}

nlohmann::json keysJson(const Keys& keys) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [frame, key] : keys) {
        nlohmann::json entry = nlohmann::json::object();
        entry["frame"] = frame;
        entry["keyData"] = keyHandler().serialize(Var(key));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Elements that are not entries, or lack a frame or a key, give frame 0 or a new key; of several
// entries at one frame the last stands.
void readKeys(const nlohmann::json& entries, Keys& keys) {
    orrery::json::forEachElement(entries, [&keys](const nlohmann::json& entry) {
        int32_t frame = 0;
        KeyData key(true);
        if (entry.is_object()) {
            if (const auto found = entry.find("frame"); found != entry.end())
                frame = orrery::json::readInt(*found);
            if (const auto found = entry.find("keyData"); found != entry.end()) {
                Var target(&key);
                keyHandler().deserialize(*found, target);
            }
        }
        keys.insert_or_assign(frame, std::move(key));
    });
}

const std::string kLayerChild = "layer";

} // namespace

size_t VarLegacyAnimationLayer::childCount(const Var&) const {
    return 1;
}

std::string VarLegacyAnimationLayer::childType(size_t) const {
    return "nodeId";
}

const std::string VarLegacyAnimationLayer::nameOfChild(size_t index) const {
    return index == 0 ? kLayerChild : std::string();
}

void VarLegacyAnimationLayer::childToParent(Var& child, Var& parent, size_t index) const {
    if (index != 0)
        return;
    if (auto* layer = parent.as_ptr<LegacyAnimationLayerData>())
        layer->layer = child.as<NodeId>();
}

void VarLegacyAnimationLayer::parentToChild(const Var& parent, Var& child, size_t index) const {
    if (index != 0)
        return;
    if (const auto* layer = parent.as_ptr<LegacyAnimationLayerData>())
        child.set_value(layer->layer);
}

nlohmann::json VarLegacyAnimationLayer::serialize_(const LegacyAnimationLayerData& value) const {
    return {{"keyframes", keysJson(value.keys)}};
}

void VarLegacyAnimationLayer::deserialize_(const nlohmann::json& json,
                                           LegacyAnimationLayerData& value) const {
    if (!json.is_object() || !json.contains("keyframes"))
        return;
    readKeys(json["keyframes"], value.keys);
}

nlohmann::json VarNumericAnimationLayer::serialize_(const NumericKeyframeLayer& value) const {
    return keysJson(value);
}

void VarNumericAnimationLayer::deserialize_(const nlohmann::json& json, NumericKeyframeLayer& value) const {
    readKeys(json, value);
}
