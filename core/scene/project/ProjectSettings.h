#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Preferences;

namespace orrery {

// The working folders of a project, in the order the project record keeps them.
enum class ProjectDirectory { Scenes = 0, Renders = 1, Assets = 2, AutoSave = 3, Palettes = 4 };

// A project: its name, its five working folders (normally written against "@project", the project
// folder, so that the project can move) and the project folder itself, which is not stored in the
// description file but taken from where it lies. An empty project folder means no project.
class ProjectSettings {
public:
    std::string& directory(ProjectDirectory which) { return directories[size_t(which)]; }
    const std::string& directory(ProjectDirectory which) const { return directories[size_t(which)]; }

    std::string name;
    std::array<std::string, 5> directories;
    std::string projectRoot;
};

// The folder's "projectDescription.json".
std::string getProjectDescriptionFile(const std::string& directory);
bool projectExists(const std::string& directory);
// The folder's last path component.
std::string createNameForProject(const std::string& directory);
// The project of the folder with its folders "Scenes", "Renders", "Assets", "Autosave" and
// "Assets/Palettes"; touches no file.
ProjectSettings MakeDefaultProjectSettings(const std::string& directory);

// The project described in the folder (and its scenes folder's backlink refreshed); none when the
// description cannot be read.
std::optional<ProjectSettings> loadProjectSettings(const std::string& directory);
// Replaces the description file whole, then refreshes the backlink. False, with the file left as it
// was, without a project folder or when the file cannot be written.
bool saveProjectSettings(const ProjectSettings& settings);
// The project folder and each working folder, with missing parents; failures are passed over.
void createProjectDirectories(const ProjectSettings& settings);

// "@project" resolved against the project folder; any other text unchanged.
std::string decodeProjectDirectory(const std::string& path, const std::string& projectRoot);
// The folder written against "@project" where it has a relative path from the project folder.
std::string encodeProjectDirectory(const std::string& directory, const std::string& projectRoot);

// Makes the folder (encoded or not) hold "path-to-project", the relative path from it to the
// project folder; a right file is left alone, a missing folder is not created.
void validateAndFixBacklink(const std::string& projectRoot, const std::string& directory);
// The project folder named by the backlink beside the file; empty without one.
std::string getProjectDirFromBacklink(const std::string& file);

std::string getLastProjectDirectory(const Preferences* preferences);
// Records the folder as the last project and at the front of the recent ones (at most 5, each once).
void setLastProjectDirectory(Preferences* preferences, const std::string& directory);
std::vector<std::string> getRecentProjectDirectories(const Preferences* preferences);

} // namespace orrery
