#include "core/scene/project/ProjectSettings.h"

#include "core/scene/prefs/Preferences.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileText.h"
#include "core/util/NamedPaths.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;

namespace orrery {
namespace {

const char* const kKeys[5] = {"scenes", "renders", "assets", "autoSave", "palettes"};
const char* const kDefaultFolders[5] = {"Scenes", "Renders", "Assets", "Autosave", "Assets/Palettes"};
const char* const kBacklink = "path-to-project";

std::string forwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The text that the description holds under a key, directly or as the object's "value".
const json& storedValue(const json& member) {
    if (member.is_object()) {
        const auto value = member.find("value");
        if (value != member.end())
            return *value;
    }
    return member;
}

std::string* fieldFor(ProjectSettings& settings, const std::string& key) {
    if (key == "name")
        return &settings.name;
    for (size_t i = 0; i < 5; ++i) {
        if (key == kKeys[i])
            return &settings.directories[i];
    }
    return nullptr;
}

} // namespace

std::string getProjectDescriptionFile(const std::string& directory) {
    return (fs::path(directory) / "projectDescription.json").string();
}

bool projectExists(const std::string& directory) {
    std::error_code error;
    return fs::exists(getProjectDescriptionFile(directory), error) && !error;
}

std::string createNameForProject(const std::string& directory) {
    return fs::path(directory).filename().string();
}

ProjectSettings MakeDefaultProjectSettings(const std::string& directory) {
    ProjectSettings settings;
    settings.projectRoot = directory;
    settings.name = createNameForProject(directory);
    for (size_t i = 0; i < 5; ++i)
        settings.directories[i] = std::string("@project/") + kDefaultFolders[i];
    return settings;
}

std::optional<ProjectSettings> loadProjectSettings(const std::string& directory) {
    const std::string file = getProjectDescriptionFile(directory);
    const std::optional<std::string> text = textFromFile(file);
    if (!text)
        return std::nullopt;
    const json document = json::parse(*text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;
    const auto description = document.find("description");
    if (description == document.end() || !description->is_object())
        return std::nullopt;

    ProjectSettings settings;
    for (const auto& [key, member] : description->items()) {
        std::string* field = fieldFor(settings, key);
        if (!field)
            continue;
        const json& value = storedValue(member);
        if (value.is_string())
            *field = value.get<std::string>();
        else
            spdlog::debug("Error deserializing project description key: {}", key);
    }
    settings.projectRoot = fs::path(file).parent_path().string();
    validateAndFixBacklink(settings.projectRoot, settings.directory(ProjectDirectory::Scenes));
    return settings;
}

bool saveProjectSettings(const ProjectSettings& settings) {
    if (settings.projectRoot.empty())
        return false;
    json description = {{"name", settings.name}};
    for (size_t i = 0; i < 5; ++i)
        description[kKeys[i]] = settings.directories[i];
    std::string text;
    try {
        text = json{{"description", description}}.dump(4);
    } catch (const json::type_error&) {
        // Text that is not UTF-8 cannot be written: the description on disk stays as it is.
        text.clear();
    }
    if (text.empty() || !writeFileAtomically(getProjectDescriptionFile(settings.projectRoot), text)) {
        spdlog::debug("Could not save project description.");
        return false;
    }
    validateAndFixBacklink(settings.projectRoot, settings.directory(ProjectDirectory::Scenes));
    return true;
}

void createProjectDirectories(const ProjectSettings& settings) {
    std::error_code ignored;
    fs::create_directories(settings.projectRoot, ignored);
    for (const std::string& directory : settings.directories) {
        const std::string decoded = decodeProjectDirectory(directory, settings.projectRoot);
        if (!decoded.empty())
            fs::create_directories(decoded, ignored);
    }
}

std::string decodeProjectDirectory(const std::string& path, const std::string& projectRoot) {
    return named_paths::decode({{"project", projectRoot}}, path).value_or(path);
}

std::string encodeProjectDirectory(const std::string& directory, const std::string& projectRoot) {
    return named_paths::encodeRelative(directory, projectRoot, "project");
}

void validateAndFixBacklink(const std::string& projectRoot, const std::string& directory) {
    const std::string root = forwardSlashes(projectRoot);
    const fs::path folder = decodeProjectDirectory(forwardSlashes(directory), root);
    // Without a folder the link would land in whatever folder the program runs in.
    if (folder.empty())
        return;
    const fs::path backlink = folder / kBacklink;
    std::error_code error;
    fs::path target = fs::relative(root, folder, error);
    if (error)
        target.clear();
    if (fs::exists(backlink, error)) {
        const std::optional<std::string> content = textFromFile(backlink.string());
        if (content && fs::path(*content) == target)
            return;
    }
    writeFileAtomically(backlink.string(), target.string());
}

std::string getProjectDirFromBacklink(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    const fs::path backlink = folder / kBacklink;
    std::error_code error;
    if (!fs::exists(backlink, error))
        return {};
    const std::string content = textFromFile(backlink.string()).value_or("");
    const fs::path joined = fs::absolute(folder / content, error);
    const fs::path resolved = fs::weakly_canonical(joined, error);
    return (error ? joined.lexically_normal() : resolved).string();
}

std::string getLastProjectDirectory(const Preferences* preferences) {
    return preferences ? getPreferenceOr<std::string>(*preferences, "lastProjectDescription", "") : "";
}

void setLastProjectDirectory(Preferences* preferences, const std::string& directory) {
    if (!preferences)
        return;
    preferences->setValue("lastProjectDescription", Var(directory));
    if (directory.empty())
        return;
    std::vector<std::string> recent =
        preferences->getValue("recentProjectDescriptions").as<std::vector<std::string>>();
    const auto earlier = std::find(recent.begin(), recent.end(), directory);
    if (earlier != recent.end())
        recent.erase(earlier);
    recent.insert(recent.begin(), directory);
    if (recent.size() > 5)
        recent.resize(5);
    preferences->setValue("recentProjectDescriptions", Var(std::move(recent)));
}

std::vector<std::string> getRecentProjectDirectories(const Preferences* preferences) {
    if (!preferences)
        return {};
    return getPreference<std::vector<std::string>>(*preferences, "recentProjectDescriptions")
        .value_or(std::vector<std::string>());
}

} // namespace orrery
