#include "core/scene/s11n/File.h"

#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/JsonFields.h"
#include "core/scene/s11n/Version.h"
#include "core/values/handlers/JsonElements.h"

#include <cmath>

namespace s11n {
namespace {

template <typename Record> nlohmann::json encodeAll(const std::vector<Record>& records) {
    nlohmann::json json = nlohmann::json::array();
    for (const Record& record : records)
        json.push_back(record.encode());
    return json;
}

// The object elements of an array under key, in order; other elements and other kinds give nothing.
template <typename Record>
void decodeAll(const nlohmann::json& json, const char* key, std::vector<Record>& records) {
    if (const nlohmann::json* elements = fields::find(json, key, &nlohmann::json::is_array)) {
        for (const nlohmann::json& element : *elements) {
            if (element.is_object())
                records.push_back(Record::decode(element));
        }
    }
}

// Any number: integers wrap to 32 bits, fractions are cut toward zero, and a value out of the 64-bit
// range gives 0.
uint32_t sessionIdFrom(const nlohmann::json& number) {
    if (!number.is_number_float())
        return static_cast<uint32_t>(number.get<int64_t>());
    const double value = std::trunc(number.get<double>());
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

} // namespace

std::string resourceTypeFor(SerializeAction action) {
    switch (action) {
    case SerializeAction::Export:
        return "orrery.component.export";
    case SerializeAction::Cut:
        return "orrery.component.cut";
    case SerializeAction::Copy:
        return "orrery.component.copy";
    case SerializeAction::PasteSpecial:
        return "orrery.component.pastespecial";
    case SerializeAction::Duplicate:
        return "orrery.component.duplicate";
    }
    return "orrery.component.unknown";
}

File::File() = default;
File::~File() = default;
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::File(const File&) = default;
File& File::operator=(const File&) = default;

nlohmann::json File::encode() const {
    nlohmann::json json = nlohmann::json::object();
    json["resourceType"] = resourceType;
    json["version"] =
        migrated && orrery::compareVersionStrings(version, currentVersion) ? currentVersion : version;
    if (sessionId)
        json["sessionId"] = *sessionId;
    if (!nodes.empty())
        json["nodes"] = encodeAll(nodes);
    if (!nodeMeta.empty())
        json["nodeMeta"] = encodeAll(nodeMeta);
    if (!connections.empty())
        json["connections"] = encodeAll(connections);
    if (!tags.empty())
        json["tags"] = encodeAll(tags);
    if (!assets.empty())
        json["assets"] = encodeAll(assets);
    json["activeComp"] = activeComp;
    json["other"]["viewport"]["rulers"] = rulers.encode();
    json["other"]["viewport"]["backgroundMode"] = backgroundMode;
    if (!controlCenter.empty()) {
        nlohmann::json centers = nlohmann::json::object();
        for (const auto& [compId, center] : controlCenter)
            centers[compId] = center.encode();
        json["controlCenter"] = std::move(centers);
    }
    return json;
}

File File::decode(const nlohmann::json& json) {
    File file;
    fields::readText(json, "resourceType", file.resourceType);
    if (const nlohmann::json* sessionId = fields::find(json, "sessionId", &nlohmann::json::is_number))
        file.sessionId = sessionIdFrom(*sessionId);
    fields::readText(json, "version", file.version);
    fields::readText(json, "activeComp", file.activeComp);
    decodeAll(json, "nodes", file.nodes);
    decodeAll(json, "nodeMeta", file.nodeMeta);
    decodeAll(json, "connections", file.connections);
    decodeAll(json, "assets", file.assets);
    decodeAll(json, "tags", file.tags);
    if (const nlohmann::json* other = fields::find(json, "other", &nlohmann::json::is_object)) {
        if (const nlohmann::json* viewport = fields::find(*other, "viewport", &nlohmann::json::is_object)) {
            if (const auto rulers = viewport->find("rulers"); rulers != viewport->end())
                file.rulers = RulerGuides::decode(*rulers);
            if (const nlohmann::json* mode =
                    fields::find(*viewport, "backgroundMode", &nlohmann::json::is_number))
                file.backgroundMode = orrery::json::readNumberAsInt(*mode);
        }
    }
    if (const nlohmann::json* centers = fields::find(json, "controlCenter", &nlohmann::json::is_object)) {
        for (const auto& [compId, center] : centers->items())
            file.controlCenter.emplace(compId, ControlCenter::decode(center));
    }
    if (const nlohmann::json* markers = fields::find(json, "timelineMarkers", &nlohmann::json::is_object))
        file.timelineMarkers = TimelineMarkers::decode(*markers);
    return file;
}

} // namespace s11n
