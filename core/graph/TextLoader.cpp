#include "core/graph/TextLoader.h"

#include "core/graph/TextRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using nlohmann::json;

// The number at the start of a key (white space and a sign allowed), cut to 16 bits; 0 when the
// key does not start with one.
short indexOf(const std::string& key) {
    const long long value = std::strtoll(key.c_str(), nullptr, 10);
    return static_cast<short>(static_cast<uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu));
}

void loadNodeStrings(TextRegistry& registry, const json& record) {
    const auto typeField = record.find("nodeType");
    if (typeField == record.end()) {
        return;
    }
    const std::string type = typeField->get<std::string>();
    if (const auto name = record.find("niceName"); name != record.end()) {
        registry.setNodeName(type, name->get<std::string>());
    }
    if (const auto info = record.find("nodeInfo"); info != record.end()) {
        registry.setNodeInfo(type, info->get<std::string>());
    }
    if (const auto attributes = record.find("attributes"); attributes != record.end()) {
        // Entries of objects and arrays alike: arrays are keyed by position, a single value by "".
        for (const auto& [attrId, value] : attributes->items()) {
            if (value.is_string()) {
                registry.setAttrName(type, attrId, value.get<std::string>());
            } else if (value.is_array() && !value.empty()) {
                registry.setAttrName(type, attrId, value[0].get<std::string>());
                if (value.size() > 1) {
                    registry.setAttrInfo(type, attrId, value[1].get<std::string>());
                }
            }
        }
    }
    if (const auto tabs = record.find("tabs"); tabs != record.end()) {
        for (const auto& [key, value] : tabs->items()) {
            registry.setTabName(type, key, value.get<std::string>());
        }
    }
    if (const auto presets = record.find("presets"); presets != record.end()) {
        for (const auto& [key, value] : presets->items()) {
            registry.setPresetName(type, key, value.get<std::string>());
        }
    }
    if (const auto enums = record.find("enums"); enums != record.end()) {
        for (const auto& [attrId, values] : enums->items()) {
            for (const auto& [index, text] : values.items()) {
                registry.setEnumName(type, attrId, indexOf(index), text.get<std::string>());
            }
        }
    }
    if (const auto notifications = record.find("notifications"); notifications != record.end()) {
        for (const auto& [index, text] : notifications->items()) {
            registry.setAttrNotification(type, text.get<std::string>(), indexOf(index));
        }
    }
}

void load(TextRegistry& registry, const json& document) {
    if (!document.is_array()) {
        return;
    }
    for (const json& section : document) {
        if (!section.is_object() || !section.contains("type")) {
            continue;
        }
        const std::string type = section.at("type").get<std::string>();
        std::vector<const json*> records;
        const auto value = section.find("value");
        const auto values = section.find("values");
        if (value != section.end() && value->is_object()) {
            records.push_back(&*value);
        } else if (values != section.end() && values->is_array()) {
            for (const json& record : *values) {
                if (record.is_object()) {
                    records.push_back(&record);
                }
            }
        }
        for (const json* record : records) {
            if (type == "nodeStrings") {
                loadNodeStrings(registry, *record);
            } else if (type == "std::strings") {
                for (const auto& [key, text] : record->items()) {
                    registry.setTextForKey(key, text.get<std::string>());
                }
            }
        }
    }
}

} // namespace

void TextLoader::loadFromFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in.is_open()) {
        return;
    }
    load(registry_, json::parse(in, nullptr, false, false));
}

void TextLoader::loadFromString(const std::string& text) {
    load(registry_, json::parse(text, nullptr, false, false));
}
