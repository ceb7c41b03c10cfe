#include "core/scene/s11n/Asset.h"

#include "core/scene/s11n/JsonFields.h"

namespace s11n {

nlohmann::json Asset::encode() const {
    return {{"nodeId", nodeId}, {"type", type}, {"data", data}};
}

Asset Asset::decode(const nlohmann::json& json) {
    Asset asset;
    fields::readText(json, "nodeId", asset.nodeId);
    fields::readText(json, "type", asset.type);
    if (json.is_object()) {
        if (const auto data = json.find("data"); data != json.end())
            asset.data = *data;
    }
    return asset;
}

} // namespace s11n
