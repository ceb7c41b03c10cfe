#include "core/scene/project/Preset.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

using nlohmann::json;

namespace orrery {

PresetNode::PresetNode() = default;
PresetNode::~PresetNode() = default;
PresetNode::PresetNode(const PresetNode&) = default;
PresetNode::PresetNode(PresetNode&&) noexcept = default;
PresetNode& PresetNode::operator=(const PresetNode&) = default;
PresetNode& PresetNode::operator=(PresetNode&&) noexcept = default;

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The library's own error, for the one value kind where it would convert silently (a boolean read as
// a number).
json::type_error wrongType(const char* expected, const json& value) {
    return json::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + value.type_name(), &value);
}

void addConnections(PresetNode& node, const std::string& attribute, const json& sources) {
    if (sources.is_string()) {
        node.connections.emplace_back(attribute, sources.get<std::string>());
    } else if (sources.is_array()) {
        for (const json& source : sources) {
            if (source.is_string())
                node.connections.emplace_back(attribute, source.get<std::string>());
        }
    }
}

// One entry or an array of them, each kept when it parses.
template <typename Record, typename Add> void addEach(const json& entries, Add add) {
    const auto one = [&](const json& entry) {
        if (std::optional<Record> record = Record::fromJson(entry))
            add(std::move(*record));
    };
    if (entries.is_array()) {
        for (const json& entry : entries)
            one(entry);
    } else {
        one(entries);
    }
}

void addSubnodes(PresetNode& node, const std::string& attribute, const json& entries) {
    addEach<PresetNode>(entries,
                        [&](PresetNode&& sub) { node.subnodes.emplace_back(attribute, std::move(sub)); });
}

void addAnimations(PresetNode& node, const std::string& attribute, const json& entries) {
    addEach<PresetAnimation>(entries, [&](PresetAnimation&& animation) {
        node.animations.emplace_back(attribute, std::move(animation));
    });
}

// The frame that a key begins with; none when it does not begin with a decimal integer of 32 bits.
std::optional<int32_t> frameOf(const std::string& key) {
    const char* start = key.c_str();
    char* end = nullptr;
    errno = 0;
    const long frame = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || frame < INT32_MIN || frame > INT32_MAX)
        return std::nullopt;
    return int32_t(frame);
}

int32_t truncated(const json& number) {
    if (number.is_number_unsigned())
        return int32_t(std::min<unsigned long long>(number.get<unsigned long long>(), INT32_MAX));
    if (number.is_number_integer())
        return int32_t(std::clamp<long long>(number.get<long long>(), INT32_MIN, INT32_MAX));
    const double value = std::trunc(number.get<double>());
    return std::isnan(value) ? 0 : int32_t(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::optional<PresetKeyframe> PresetKeyframe::fromJson(const json& entry) {
    if (entry.is_number())
        return PresetKeyframe{entry, 0};
    if (!entry.is_object() || !entry.contains("value"))
        return std::nullopt;
    PresetKeyframe keyframe{entry["value"], 0};
    const auto easing = entry.find("easing");
    if (easing != entry.end()) {
        if (easing->is_number_unsigned())
            keyframe.easing = int32_t(std::min<unsigned long long>(easing->get<unsigned long long>(), 34));
        else if (easing->is_number_integer())
            keyframe.easing = int32_t(std::clamp<long long>(easing->get<long long>(), 0, 34));
    }
    return keyframe;
}

std::optional<PresetAnimation> PresetAnimation::fromJson(const json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    PresetAnimation animation;
    for (const auto& [key, value] : entry.items()) {
        if (key == "looping") {
            if (!value.is_number())
                throw wrongType("number", value);
            animation.looping = truncated(value);
            continue;
        }
        const std::optional<int32_t> frame = frameOf(key);
        if (!frame || animation.keyframes.count(*frame))
            continue;
        if (std::optional<PresetKeyframe> keyframe = PresetKeyframe::fromJson(value))
            animation.keyframes.emplace(*frame, std::move(*keyframe));
    }
    if (animation.keyframes.empty())
        return std::nullopt;
    return animation;
}

std::optional<PresetNode> PresetNode::fromJson(const json& entry) {
    if (entry.is_string()) {
        PresetNode node;
        node.type = entry.get<std::string>();
        return node;
    }
    if (!entry.is_object())
        return std::nullopt;
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
        return std::nullopt;
    PresetNode node;
    node.type = type->get<std::string>();
    const auto id = entry.find("id");
    if (id != entry.end() && id->is_string())
        node.id = id->get<std::string>();

    for (const auto& [key, value] : entry.items()) {
        if (key == "set") {
            if (value.is_object()) {
                for (const auto& [attribute, setting] : value.items())
                    node.setValues[attribute] = setting;
            }
        } else if (key == "connect") {
            if (value.is_object()) {
                for (const auto& [attribute, sources] : value.items())
                    addConnections(node, attribute, sources);
            }
        } else if (startsWith(key, "set:")) {
            node.setValues[key.substr(4)] = value;
        } else if (startsWith(key, "walk-connect:")) {
            // The suffix names two attributes: exactly one ":" in it.
            const std::string suffix = key.substr(13);
            const size_t colon = suffix.find(':');
            if (colon == std::string::npos || suffix.find(':', colon + 1) != std::string::npos)
                continue;
            node.walkConnections.emplace_back(suffix.substr(0, colon), suffix.substr(colon + 1),
                                              value.get<std::string>());
        } else if (startsWith(key, "connect:")) {
            addConnections(node, key.substr(8), value);
        } else if (key == "children") {
            if (value.is_array()) {
                for (const json& child : value) {
                    if (std::optional<PresetNode> parsed = fromJson(child))
                        node.children.push_back(std::move(*parsed));
                }
            }
        } else if (key == "config") {
            if (value.is_object()) {
                for (const auto& [option, setting] : value.items())
                    node.config[option] = setting;
            }
        } else if (startsWith(key, "config:")) {
            node.config[key.substr(7)] = value;
        } else if (key == "subnode") {
            if (value.is_object()) {
                for (const auto& [attribute, entries] : value.items())
                    addSubnodes(node, attribute, entries);
            }
        } else if (startsWith(key, "subnode:")) {
            addSubnodes(node, key.substr(8), value);
        } else if (key == "animate") {
            if (value.is_object()) {
                for (const auto& [attribute, entries] : value.items())
                    addAnimations(node, attribute, entries);
            }
        } else if (startsWith(key, "animate:")) {
            addAnimations(node, key.substr(8), value);
        }
    }
    return node;
}

std::optional<Preset> Preset::fromJson(const json& document) {
    Preset preset;
    if (document.is_array()) {
        parseNodes(preset, document);
        return preset;
    }
    if (document.is_object()) {
        const auto nodes = document.find("nodes");
        if (nodes != document.end() && nodes->is_array()) {
            parseNodes(preset, *nodes);
            return preset;
        }
    }
    return std::nullopt;
}

void Preset::parseNodes(Preset& preset, const json& value) {
    const auto add = [&](const json& entry) {
        if (std::optional<PresetNode> node = PresetNode::fromJson(entry))
            preset.nodes.push_back(std::move(*node));
    };
    if (value.is_array() || value.is_object()) {
        for (const json& entry : value)
            add(entry);
    } else if (!value.is_null()) {
        add(value);
    }
}

} // namespace orrery
