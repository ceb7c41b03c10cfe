#include "core/render/PresetUtils.h"

#include "core/render/UploadServices.h"
#include "core/util/AesCrypto.h"
#include "core/util/ScriptFileKey.h"
#include "core/util/Uuid.h"

#include <nlohmann/json.hpp>

namespace orrery::PresetUtils {

namespace {

std::vector<std::pair<std::string, std::string>> readHeaders(const nlohmann::json& value) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (value.is_object()) {
        for (const auto& [name, text] : value.items()) {
            headers.emplace_back(name, text.get<std::string>());
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            headers.emplace_back(std::to_string(i), value[i].get<std::string>());
        }
    } else if (!value.is_null()) {
        headers.emplace_back("", value.get<std::string>());
    }
    return headers;
}

UploadPreset readPreset(const nlohmann::json& entry) {
    UploadPreset preset;
    if (!entry.is_object()) {
        return preset;
    }
    auto read = [&](const char* key, auto& field) {
        if (entry.contains(key)) {
            entry.at(key).get_to(field);
        }
    };
    read("name", preset.name);
    read("baseUrl", preset.baseUrl);
    read("path", preset.path);
    read("automaticMimeTypeDetection", preset.automaticMimeTypeDetection);
    read("mimeType", preset.mimeType);
    read("isPrivate", preset.isPrivate);
    read("uuid", preset.uuid);
    if (entry.contains("authentication")) {
        const nlohmann::json& authentication = entry.at("authentication");
        preset.authentication.first = authentication.at(0).get<int>();
        preset.authentication.second = authentication.at(1).get<std::string>();
        const crypto::CipherKey& key = crypto::scriptFileKey();
        // A token that does not decrypt is kept as it was stored.
        if (auto token = crypto::aes_decrypt64(key.key, key.iv, preset.authentication.second)) {
            preset.authentication.second = *token;
        }
    }
    if (entry.contains("headers")) {
        preset.headers = readHeaders(entry.at("headers"));
    }
    return preset;
}

std::vector<UploadPreset> builtInPresets() {
    const auto& services = uploadServices();
    std::vector<UploadPreset> presets(2);
    for (size_t i = 0; i < 2; ++i) {
        presets[i].name = services[i].name;
        presets[i].baseUrl = services[i].baseUrl;
        presets[i].path = "/upload";
        presets[i].authentication = {1, ""};
        presets[i].uuid = generateUUIDv4();
    }
    presets[0].headers = {{"Content-Type", "multipart/form-data"}};
    return presets;
}

} // namespace

std::vector<UploadPreset> getUploadPresets(nlohmann::json& document) {
    std::vector<UploadPreset> presets;
    if (document.is_object() && document.contains("presets")) {
        const nlohmann::json& list = document["presets"];
        if (list.is_structured()) {
            for (const auto& entry : list) {
                presets.push_back(readPreset(entry));
            }
        } else if (!list.is_null()) {
            presets.push_back(readPreset(list));
        }
    }
    return presets.empty() ? builtInPresets() : presets;
}

std::optional<UploadPreset> getUploadPreset(std::vector<UploadPreset> const& presets,
                                            std::string const& uuid) {
    if (uuid.empty()) {
        return std::nullopt;
    }
    for (const UploadPreset& preset : presets) {
        if (preset.uuid == uuid) {
            return preset;
        }
    }
    return std::nullopt;
}

} // namespace orrery::PresetUtils
