#pragma once

#include <string>

namespace orrery {

// The per-user files of the application and the files among its assets, as full paths; the folders come
// from orrery::paths.
class PathManager {
public:
    static std::string preferencesFile();
    // The folder of the user's palette files.
    static std::string paletteLibrary();
    static std::string workspaceFile();
    static std::string userScriptsFolder();
    static std::string uploadPresetsFile();
    // A file or folder among the application's assets, by its name relative to the assets folder.
    static std::string assetFile(const std::string& name);
};

} // namespace orrery
