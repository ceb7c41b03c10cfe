#include "core/scene/project/ProjectSettings.h"

#include "core/scene/prefs/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using orrery::ProjectDirectory;
using orrery::test::readFile;
using orrery::test::TempDir;
using orrery::test::writeFile;

namespace {

class ProjectSettingsTest : public orrery::test::LogCaptureTest {
protected:
    TempDir dir;
    std::string root = dir.file("Demo");
};

TEST(ProjectSettings, DefaultsAreWrittenAgainstTheProjectFolder) {
    const orrery::ProjectSettings settings = orrery::MakeDefaultProjectSettings("/work/Demo");
    EXPECT_EQ(settings.name, "Demo");
    EXPECT_EQ(settings.directory(ProjectDirectory::Scenes), "@project/Scenes");
    EXPECT_EQ(settings.directory(ProjectDirectory::Renders), "@project/Renders");
    EXPECT_EQ(settings.directory(ProjectDirectory::Assets), "@project/Assets");
    EXPECT_EQ(settings.directory(ProjectDirectory::AutoSave), "@project/Autosave");
    EXPECT_EQ(settings.directory(ProjectDirectory::Palettes), "@project/Assets/Palettes");
    EXPECT_EQ(settings.projectRoot, "/work/Demo");
    EXPECT_EQ(orrery::createNameForProject("/work/Demo/"), "");
    EXPECT_EQ(orrery::getProjectDescriptionFile("/work/Demo"), "/work/Demo/projectDescription.json");
}

TEST_F(ProjectSettingsTest, SavedDescriptionLoadsBack) {
    const orrery::ProjectSettings settings = orrery::MakeDefaultProjectSettings(root);
    EXPECT_FALSE(orrery::projectExists(root));
    orrery::createProjectDirectories(settings);
    EXPECT_TRUE(fs::is_directory(root + "/Assets/Palettes"));
    EXPECT_TRUE(fs::is_directory(root + "/Autosave"));
    ASSERT_TRUE(orrery::saveProjectSettings(settings));
    EXPECT_TRUE(orrery::projectExists(root));
    EXPECT_EQ(readFile(root + "/projectDescription.json"), R"({
    "description": {
        "assets": "@project/Assets",
        "autoSave": "@project/Autosave",
        "name": "Demo",
        "palettes": "@project/Assets/Palettes",
        "renders": "@project/Renders",
        "scenes": "@project/Scenes"
    }
})");
    // The scenes folder leads back to the project.
    EXPECT_EQ(readFile(root + "/Scenes/path-to-project"), "..");
    EXPECT_EQ(orrery::getProjectDirFromBacklink(root + "/Scenes/shot.orr"), root);

    const std::optional<orrery::ProjectSettings> loaded = orrery::loadProjectSettings(root + "/");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Demo");
    EXPECT_EQ(loaded->directories, settings.directories);
    EXPECT_EQ(loaded->projectRoot, root);
}

TEST_F(ProjectSettingsTest, DescriptionsAreReadLeniently) {
    fs::create_directories(root);
    writeFile(
        root + "/projectDescription.json",
        R"({"description": {"name": "N", "renders": {"value": "@project/Out"}, "scenes": 3, "other": 1}})");
    const std::optional<orrery::ProjectSettings> loaded = orrery::loadProjectSettings(root);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "N");
    EXPECT_EQ(loaded->directory(ProjectDirectory::Renders), "@project/Out");
    EXPECT_EQ(loaded->directory(ProjectDirectory::Scenes), "");
    EXPECT_EQ(loaded->directory(ProjectDirectory::Assets), "");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error deserializing project description key: scenes"});

    for (const char* text : {"[]", "not json", R"({"description": "text"})", R"({"other": {}})"}) {
        SCOPED_TRACE(text);
        writeFile(root + "/projectDescription.json", text);
        EXPECT_FALSE(orrery::loadProjectSettings(root));
    }
    EXPECT_FALSE(orrery::loadProjectSettings(dir.file("missing")));
}

TEST_F(ProjectSettingsTest, FailedSavesReportFalseAndKeepTheOldFile) {
    orrery::ProjectSettings settings = orrery::MakeDefaultProjectSettings(root);
    settings.projectRoot.clear();
    EXPECT_FALSE(orrery::saveProjectSettings(settings));

    settings = orrery::MakeDefaultProjectSettings(root);
    orrery::createProjectDirectories(settings);
    ASSERT_TRUE(orrery::saveProjectSettings(settings));
    const std::string saved = readFile(root + "/projectDescription.json");
    // A name that is not UTF-8 cannot be written as JSON.
    settings.name = "Demo \xff";
    EXPECT_FALSE(orrery::saveProjectSettings(settings));
    EXPECT_EQ(readFile(root + "/projectDescription.json"), saved);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Could not save project description."));

    // A folder in the description file's place.
    const std::string blocked = dir.file("Blocked");
    fs::create_directories(blocked + "/projectDescription.json/inside");
    log.clear();
    EXPECT_FALSE(orrery::saveProjectSettings(orrery::MakeDefaultProjectSettings(blocked)));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Could not save project description."});
}

TEST(ProjectSettings, ProjectFolderIsANamedRoot) {
    struct Case {
        std::string path;
        std::string root;
        std::string decoded;
    };
    const Case decoding[] = {
        {"@project", "/p", "/p"},
        {"@project/Scenes", "/p", "/p/Scenes"},
        {"@other/Scenes", "/p", "@other/Scenes"},
        {"a\\b", "/p", "a\\b"},
        {"", "/p", ""},
        {"@project/Scenes", "", "/Scenes"},
        {"@project\\x", "/p", "/p/x"},
    };
    for (const Case& c : decoding) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(orrery::decodeProjectDirectory(c.path, c.root), c.decoded);
    }
    const Case encoding[] = {
        {"/p", "/p", "@project"},
        {"/p/Scenes", "/p", "@project/Scenes"},
        {"/q/Sibling", "/q/Demo", "@project/../Sibling"},
        {"", "/p", ""},
        {"C:\\x\\y", "", "C:/x/y"},
    };
    for (const Case& c : encoding) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(orrery::encodeProjectDirectory(c.path, c.root), c.decoded);
    }
}

TEST_F(ProjectSettingsTest, BacklinksAreRewrittenOnlyWhenWrong) {
    fs::create_directories(root + "/Scenes");
    const std::string link = root + "/Scenes/path-to-project";
    writeFile(link, "..");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(link, old);
    orrery::validateAndFixBacklink(root, "@project/Scenes");
    EXPECT_EQ(fs::last_write_time(link), old);

    writeFile(link, "../../elsewhere");
    orrery::validateAndFixBacklink(root, "@project\\Scenes");
    EXPECT_EQ(readFile(link), "..");

    // A folder outside the project, given plainly; a missing folder is not made.
    fs::create_directories(dir.file("Outside/Shots"));
    orrery::validateAndFixBacklink(root, dir.file("Outside/Shots"));
    EXPECT_EQ(readFile(dir.file("Outside/Shots/path-to-project")), "../../Demo");
    EXPECT_EQ(orrery::getProjectDirFromBacklink(dir.file("Outside/Shots/a.orr")), root);
    orrery::validateAndFixBacklink(root, "@project/Missing");
    EXPECT_FALSE(fs::exists(root + "/Missing"));
    // A project without a scenes folder writes no link where the program happens to run.
    const fs::path workingFolder = fs::current_path();
    fs::current_path(dir.path());
    orrery::validateAndFixBacklink(root, "");
    fs::current_path(workingFolder);
    EXPECT_FALSE(fs::exists(dir.file("path-to-project")));
    EXPECT_EQ(orrery::getProjectDirFromBacklink(dir.file("Outside/a.orr")), "");
}

TEST(ProjectSettings, RecentProjectsKeepFiveNewestFirst) {
    Preferences preferences;
    preferences.setValue("lastProjectDescription", Var(std::string()));
    preferences.setValue("recentProjectDescriptions", Var(std::vector<std::string>()));
    for (const char* project : {"A", "B", "A"})
        orrery::setLastProjectDirectory(&preferences, project);
    EXPECT_EQ(orrery::getRecentProjectDirectories(&preferences), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(orrery::getLastProjectDirectory(&preferences), "A");

    for (const char* project : {"1", "2", "3", "4", "5", "6", "7"})
        orrery::setLastProjectDirectory(&preferences, project);
    EXPECT_EQ(orrery::getRecentProjectDirectories(&preferences),
              (std::vector<std::string>{"7", "6", "5", "4", "3"}));

    orrery::setLastProjectDirectory(&preferences, "");
    EXPECT_EQ(orrery::getLastProjectDirectory(&preferences), "");
    EXPECT_EQ(orrery::getRecentProjectDirectories(&preferences).size(), 5u);
}

} // namespace
