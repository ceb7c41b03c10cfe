#include "api/PathManager.h"

#include "api/Paths.h"

namespace orrery {

std::string PathManager::preferencesFile() {
    return paths::preferencesDir() + "/preferences.json";
}

std::string PathManager::paletteLibrary() {
    return paths::preferencesDir() + "/Palettes";
}

std::string PathManager::workspaceFile() {
    return paths::preferencesDir() + "/workspace.json";
}

std::string PathManager::userScriptsFolder() {
    return paths::appDataDir() + "/Scripts";
}

std::string PathManager::uploadPresetsFile() {
    return paths::preferencesDir() + "/uploadPresets.json";
}

std::string PathManager::assetFile(const std::string& name) {
    return paths::assetsDirectory + "/" + name;
}

} // namespace orrery
