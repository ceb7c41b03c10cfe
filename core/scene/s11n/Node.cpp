#include "core/scene/s11n/Node.h"

#include "core/scene/s11n/JsonFields.h"

namespace s11n {

nlohmann::json Node::encode() const {
    nlohmann::json json = nlohmann::json::object();
    json["nodeId"] = nodeId;
    json["nodeType"] = nodeType;
    if (alias)
        json["alias"] = *alias;
    if (!attributes.empty()) {
        nlohmann::json encoded = nlohmann::json::object();
        for (const auto& [id, attribute] : attributes) {
            nlohmann::json record = attribute.encode();
            if (!record.empty())
                encoded[id] = std::move(record);
        }
        json["attributes"] = std::move(encoded);
    }
    if (!contextFilter.empty())
        json["contextFilter"] = contextFilter;
    // Also written for NaN, which compares unequal to everything.
    if (!(hierarchyOffset == 0.0))
        json["hierarchyOffset"] = hierarchyOffset;
    return json;
}

Node Node::decode(const nlohmann::json& json) {
    Node node;
    fields::readText(json, "nodeId", node.nodeId);
    fields::readText(json, "nodeType", node.nodeType);
    if (const nlohmann::json* alias = fields::find(json, "alias", &nlohmann::json::is_string))
        node.alias = alias->get<std::string>();
    if (const nlohmann::json* attributes = fields::find(json, "attributes", &nlohmann::json::is_object)) {
        for (const auto& [id, record] : attributes->items())
            node.attributes.emplace(id, Attribute::decode(record));
    }
    if (const nlohmann::json* filters = fields::find(json, "contextFilter", &nlohmann::json::is_array)) {
        for (const nlohmann::json& filter : *filters) {
            if (filter.is_number_integer())
                node.contextFilter.insert(static_cast<int32_t>(filter.get<int64_t>()));
        }
    }
    fields::readNumber(json, "hierarchyOffset", node.hierarchyOffset);
    return node;
}

} // namespace s11n
