#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

class Preferences;

// The preferences file: one JSON object with a {"value", "varType"} member per entry and the form's
// version under "orreryVersion".
namespace orrery {

nlohmann::json serializeDefaultPreferences();
nlohmann::json serializePreferences(const Preferences& preferences);

// Applies the file's well-formed entries (with their own value types), then the defaults of every
// name still missing, then the graphics backend named by "defaultRenderBackend".
void deserializePreferences(Preferences& preferences, const nlohmann::json& file);

// Both replace the file whole or leave it as it was; a failure is logged at error level.
void savePreferencesToFile(const Preferences& preferences, const std::string& path);
void saveDefaultPreferencesToFile(const std::string& path);

// The start-up load. A missing file is written with the defaults first; a file that is not JSON is
// kept aside as "<name>.unreadable", with a warning, and the defaults are used.
void initializePreferences(Preferences& preferences, const std::string& path);

} // namespace orrery
