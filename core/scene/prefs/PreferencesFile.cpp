#include "core/scene/prefs/PreferencesFile.h"

#include "core/scene/prefs/PreferenceDefaults.h"
#include "core/scene/prefs/Preferences.h"
#include "core/util/AtomicWrite.h"
#include "core/util/JsonFile.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;

namespace orrery {
namespace {

json preferenceValueToJson(const Var& value) {
    return json{{"value", value.handler()->serialize(value)}, {"varType", value.handler()->typeName()}};
}

Var preferenceValueFromJson(const json& entry) {
    if (!entry.is_object())
        return Var();
    const auto type = entry.find("varType");
    const auto stored = entry.find("value");
    if (type == entry.end() || !type->is_string() || stored == entry.end())
        return Var();
    const VarHandler* handler = gVarRegistry().getHandler(type->get<std::string>());
    if (!handler)
        return Var();
    Var value = handler->makeDefault();
    try {
        handler->deserialize(*stored, value);
    } catch (const json::exception&) {
        // A handler that meets JSON of the wrong shape may stop part way: what it read stays.
    }
    return value;
}

json preferencesToJson(const std::map<std::string, Var>& values) {
    json file = json::object();
    for (const auto& [name, value] : values)
        file[name] = preferenceValueToJson(value);
    file["orreryVersion"] = 1.0;
    return file;
}

GraphicsBackend graphicsBackendFromName(const std::string& text) {
    return text == "CPU" ? GraphicsBackend::CPU : GraphicsBackend::GPU;
}

// Text that is not UTF-8 cannot be written as JSON: it is saved with replacement characters rather
// than losing the whole file.
void writePreferencesFile(const std::string& path, const char* action, const json& file) {
    const std::string text = file.dump(4, ' ', false, json::error_handler_t::replace);
    if (!writeFileAtomically(path, text))
        spdlog::error("{} [Failed]", action);
}

void keepUnreadableFile(const std::string& path) {
    const std::string kept = path + ".unreadable";
    std::error_code error;
    fs::rename(path, kept, error);
    if (error)
        spdlog::warn("Preferences file {} is not valid JSON and could not be kept aside: {}", path,
                     error.message());
    else
        spdlog::warn("Preferences file is not valid JSON: kept as {}; the defaults are used.", kept);
}

} // namespace

json serializeDefaultPreferences() {
    return preferencesToJson(defaultPreferences());
}

json serializePreferences(const Preferences& preferences) {
    return preferencesToJson(preferences.entries());
}

void deserializePreferences(Preferences& preferences, const json& file) {
    // Only an object's members have names; the elements of an array or a lone value form no entry.
    if (file.is_object()) {
        for (const auto& [name, entry] : file.items()) {
            Var value = preferenceValueFromJson(entry);
            if (value.isValid())
                preferences.setValue(name, std::move(value));
        }
    }
    for (auto& [name, value] : defaultPreferences()) {
        if (!preferences.exists(name))
            preferences.setValue(name, std::move(value));
    }
    if (const auto backend = getPreference<std::string>(preferences, "defaultRenderBackend"))
        preferences.setGraphicsBackend(graphicsBackendFromName(*backend));
}

void savePreferencesToFile(const Preferences& preferences, const std::string& path) {
    writePreferencesFile(path, "Saving preferences", serializePreferences(preferences));
}

void saveDefaultPreferencesToFile(const std::string& path) {
    writePreferencesFile(path, "Resetting preferences", serializeDefaultPreferences());
}

void initializePreferences(Preferences& preferences, const std::string& path) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);

    const json file = jsonFromFile(path);
    if (!file.is_null()) {
        if (file.is_discarded())
            keepUnreadableFile(path);
        deserializePreferences(preferences, file);
        return;
    }
    saveDefaultPreferencesToFile(path);
    const json reset = jsonFromFile(path);
    if (reset.is_null()) {
        spdlog::debug("Preferences failed to reset: {}", path);
        return;
    }
    deserializePreferences(preferences, reset);
}

} // namespace orrery
