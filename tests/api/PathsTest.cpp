#include "api/Paths.h"
#include "api/PathManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace paths = orrery::paths;
using orrery::PathManager;

class PathsTest : public orrery::test::LogCaptureTest {
public:
    void TearDown() override {
        paths::executablePath.clear();
        paths::assetsDirectory.clear();
    }

    orrery::test::UserFolders user;
};

TEST_F(PathsTest, PerUserFoldersFollowTheBaseDirectories) {
    const std::string root = user.root().string();
    EXPECT_EQ(paths::homeDir(), root + "/home");
    EXPECT_EQ(paths::preferencesDir(), root + "/config/Orrery");
    EXPECT_EQ(paths::workspacesDir(), root + "/config/Orrery/Workspaces");
    EXPECT_EQ(paths::logsDir(), root + "/state/Orrery/Logs");
    EXPECT_EQ(paths::appDataDir(), root + "/data/Orrery");
    EXPECT_EQ(PathManager::preferencesFile(), root + "/config/Orrery/preferences.json");
    EXPECT_EQ(PathManager::paletteLibrary(), root + "/config/Orrery/Palettes");
    EXPECT_EQ(PathManager::workspaceFile(), root + "/config/Orrery/workspace.json");
    EXPECT_EQ(PathManager::userScriptsFolder(), root + "/data/Orrery/Scripts");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(paths::logsDir(), root + "/home/.local/state/Orrery/Logs");
}

TEST_F(PathsTest, AMissingDesktopFallsBackToTheCurrentFolder) {
    EXPECT_EQ(paths::desktopDir(), paths::absolute(fs::current_path().string()));
    fs::create_directories(user.root() / "home/Desktop");
    EXPECT_EQ(paths::desktopDir(), user.folder("home/Desktop"));
}

TEST_F(PathsTest, SetupFindsTheAssetsBesideTheExecutableAndMakesTheFolders) {
    paths::executablePath = user.folder("program/bin/orrery");
    paths::setupApplicationPaths();
    EXPECT_EQ(paths::libraryDir(), user.folder("program/bin"));
    EXPECT_EQ(paths::assetsDirectory, user.folder("program/bin/assets"));
    EXPECT_EQ(PathManager::assetFile("Definitions/nodeDefinitions.json"),
              user.folder("program/bin/assets/Definitions/nodeDefinitions.json"));
    for (const std::string& folder :
         {paths::preferencesDir(), paths::logsDir(), paths::workspacesDir(), paths::appDataDir()})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;

    paths::assetsDirectory = "/elsewhere/assets";
    paths::setupApplicationPaths();
    EXPECT_EQ(paths::assetsDirectory, "/elsewhere/assets");
}

TEST_F(PathsTest, AFolderThatCannotBeMadeIsLogged) {
    orrery::test::writeFile(user.root() / "config/Orrery", "a file where the folder belongs");
    paths::setupApplicationPaths();
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(fs::is_directory(paths::logsDir()));
}

TEST_F(PathsTest, AbsolutePathsAreNormalised) {
    const std::string here = paths::absolute(fs::current_path().string());
    EXPECT_EQ(paths::absolute("a/../b/"), here + "/b");
    EXPECT_EQ(paths::absolute("/x/./y//z"), "/x/y/z");
    EXPECT_EQ(paths::absolute("/"), "/");
}

} // namespace
