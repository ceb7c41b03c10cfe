#pragma once

#include <string>

// The application's folders, UTF-8 with "/" between folders. Per-user folders follow the platform's
// conventions (on Linux the XDG base directories): preferences and workspaces under the configuration
// folder, logs under the state folder, application data under the data folder.
namespace orrery::paths {

// The absolute path of the running program, set by the programs' start-up.
extern std::string executablePath;
// The application's own data ("assets" beside the executable unless set otherwise).
extern std::string assetsDirectory;

// Finds the assets beside the executable when no assets folder is set yet, and makes the per-user
// folders; a folder that cannot be made is logged and left to the writers that need it.
void setupApplicationPaths();

// The absolute, normalised form of a path: one text per location, so results compare as text.
std::string absolute(const std::string& path);

std::string homeDir();
// The user's desktop; the current folder when there is no desktop folder.
std::string desktopDir();
std::string preferencesDir();
std::string logsDir();
std::string workspacesDir();
std::string appDataDir();
// The folder of the executable, where the program's libraries lie.
std::string libraryDir();

} // namespace orrery::paths
