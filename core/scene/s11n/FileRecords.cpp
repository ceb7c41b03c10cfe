#include "core/scene/s11n/FileRecords.h"

#include "core/scene/s11n/JsonFields.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/values/handlers/JsonElements.h"

namespace s11n {

nlohmann::json Connection::encode() const {
    return {{"from", from}, {"to", to}};
}

Connection Connection::decode(const nlohmann::json& json) {
    Connection connection;
    fields::readText(json, "from", connection.from);
    fields::readText(json, "to", connection.to);
    return connection;
}

nlohmann::json NodeMeta::encode() const {
    return {{"nodeId", nodeId}, {"children", children}};
}

NodeMeta NodeMeta::decode(const nlohmann::json& json) {
    NodeMeta meta;
    fields::readText(json, "nodeId", meta.nodeId);
    if (const nlohmann::json* children = fields::find(json, "children", &nlohmann::json::is_array)) {
        for (const nlohmann::json& child : *children) {
            if (child.is_string())
                meta.children.push_back(child.get<std::string>());
        }
    }
    return meta;
}

nlohmann::json Tag::encode() const {
    nlohmann::json json = {{"fullPath", fullPath}, {"name", name}};
    if (!nodeIds.empty())
        json["nodeIds"] = nodeIds;
    if (!children.empty()) {
        nlohmann::json encoded = nlohmann::json::array();
        for (const Tag& child : children)
            encoded.push_back(child.encode());
        json["children"] = std::move(encoded);
    }
    return json;
}

Tag Tag::decode(const nlohmann::json& json) {
    Tag tag;
    fields::readText(json, "fullPath", tag.fullPath);
    fields::readText(json, "name", tag.name);
    if (!json.is_object())
        return tag;
    // Neither list is checked for its own kind: a lone value counts as one element.
    if (const auto children = json.find("children"); children != json.end())
        orrery::json::forEachElement(
            *children, [&tag](const nlohmann::json& child) { tag.children.push_back(decode(child)); });
    if (const auto nodeIds = json.find("nodeIds"); nodeIds != json.end())
        orrery::json::forEachElement(
            *nodeIds, [&tag](const nlohmann::json& id) { tag.nodeIds.push_back(id.get<std::string>()); });
    return tag;
}

nlohmann::json RulerGuides::encode() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, lines] : groups)
        json[key] = {{"horizontal", lines.horizontal}, {"vertical", lines.vertical}};
    return json;
}

RulerGuides RulerGuides::decode(const nlohmann::json& json) {
    RulerGuides guides;
    if (!json.is_object())
        return guides;
    const auto readLines = [](const nlohmann::json& group, const char* key, std::vector<double>& lines) {
        if (const nlohmann::json* positions = fields::find(group, key, &nlohmann::json::is_array)) {
            for (const nlohmann::json& position : *positions) {
                // Positions were kept as whole numbers: a fraction is cut toward zero.
                if (position.is_number())
                    lines.push_back(orrery::json::readNumberAsInt(position));
            }
        }
    };
    for (const auto& [key, group] : json.items()) {
        RulerGuideLines& lines = guides.groups[key];
        readLines(group, "horizontal", lines.horizontal);
        readLines(group, "vertical", lines.vertical);
    }
    return guides;
}

nlohmann::json ControlCenter::encode() const {
    nlohmann::json json = nlohmann::json::array();
    for (const AttributePath& path : paths)
        json.push_back({{"path", path.toString()}});
    return json;
}

ControlCenter ControlCenter::decode(const nlohmann::json& json) {
    ControlCenter center;
    if (!json.is_array())
        return center;
    for (const nlohmann::json& entry : json) {
        std::string path;
        fields::readText(entry, "path", path);
        const auto [nodeId, attrId] = orrery::splitAttributePath(path);
        center.paths.emplace_back(nodeId, attrId);
    }
    return center;
}

TimelineMarkers TimelineMarkers::decode(const nlohmann::json& json) {
    TimelineMarkers markers;
    fields::readFlag(json, "enableBeatMarkers", markers.enableBeatMarkers);
    if (const nlohmann::json* bpm = fields::find(json, "bpm", &nlohmann::json::is_number_float))
        markers.bpm = bpm->get<double>();
    if (const nlohmann::json* offset = fields::find(json, "beatOffset", &nlohmann::json::is_number_float))
        markers.beatOffset = offset->get<double>();
    if (const nlohmann::json* bars = fields::find(json, "beatBars", &nlohmann::json::is_number_integer))
        markers.beatBars = static_cast<int32_t>(bars->get<int64_t>());
    return markers;
}

} // namespace s11n
