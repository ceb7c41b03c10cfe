#include "api/Paths.h"

#include <QStandardPaths>
#include <QString>

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace orrery::paths {

std::string executablePath;
std::string assetsDirectory;

namespace {

constexpr const char* kApplicationFolder = "Orrery";

std::string standardLocation(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}

// Qt 6.4 has no location for state: the XDG rule directly.
std::string stateDir() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && fs::path(state).is_absolute())
        return state;
    return homeDir() + "/.local/state";
}

void makeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error)
        spdlog::warn("Could not create the folder {}: {}", folder, error.message());
}

} // namespace

std::string absolute(const std::string& path) {
    std::error_code error;
    fs::path full = fs::absolute(fs::path(path), error).lexically_normal();
    std::string text = full.generic_string();
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string homeDir() {
    return standardLocation(QStandardPaths::HomeLocation);
}

std::string desktopDir() {
    const std::string desktop = standardLocation(QStandardPaths::DesktopLocation);
    std::error_code error;
    if (!desktop.empty() && fs::is_directory(fs::path(desktop), error))
        return desktop;
    return absolute(fs::current_path(error).string());
}

std::string preferencesDir() {
    return standardLocation(QStandardPaths::GenericConfigLocation) + "/" + kApplicationFolder;
}

std::string logsDir() {
    return stateDir() + "/" + kApplicationFolder + "/Logs";
}

std::string workspacesDir() {
    return preferencesDir() + "/Workspaces";
}

std::string appDataDir() {
    return standardLocation(QStandardPaths::GenericDataLocation) + "/" + kApplicationFolder;
}

std::string libraryDir() {
    return fs::path(executablePath).parent_path().generic_string();
}

void setupApplicationPaths() {
    if (assetsDirectory.empty() && !executablePath.empty())
        assetsDirectory = libraryDir() + "/assets";
    for (const std::string& folder : {preferencesDir(), logsDir(), workspacesDir(), appDataDir()})
        makeFolder(folder);
}

} // namespace orrery::paths
