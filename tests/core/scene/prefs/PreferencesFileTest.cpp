#include "core/scene/prefs/PreferencesFile.h"

#include "core/scene/prefs/PreferenceDefaults.h"
#include "core/scene/prefs/Preferences.h"
#include "core/values/VarHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using nlohmann::json;
using orrery::test::readFile;
using orrery::test::TempDir;
using orrery::test::writeFile;

namespace {

class PreferencesFileTest : public orrery::test::LogCaptureTest {
protected:
    TempDir dir;
    std::string path = dir.file("prefs.json");
};

std::string typeOf(const Preferences& preferences, const std::string& name) {
    return preferences.getValue(name).handler()->typeName();
}

TEST_F(PreferencesFileTest, FirstStartWritesAndLoadsTheDefaults) {
    const std::string nested = dir.file("a/b/prefs.json");
    Preferences preferences;
    preferences.setGraphicsBackend(GraphicsBackend::CPU);
    orrery::initializePreferences(preferences, nested);

    EXPECT_EQ(readFile(nested), readFile(orrery::test::dataPath("scene/prefs/defaultPreferences.json")));
    EXPECT_EQ(preferences.entries().size(), 121u);
    EXPECT_EQ(preferences.getGraphicsBackend(), GraphicsBackend::GPU);
    EXPECT_EQ(preferences.getValue("imageCacheSize").as<int>(), 3072);

    const json defaults = orrery::serializeDefaultPreferences();
    EXPECT_EQ(defaults.size(), 122u);
    EXPECT_EQ(defaults["orreryVersion"], json(1.0));
}

TEST_F(PreferencesFileTest, DefaultsTableHasItsTypes) {
    std::map<std::string, int> counts;
    for (const auto& [name, value] : orrery::defaultPreferences())
        ++counts[value.handler()->typeName()];
    const std::map<std::string, int> expected = {{"bool", 66},  {"int", 22},        {"enum", 13},
                                                 {"string", 6}, {"color", 5},       {"double", 4},
                                                 {"int2", 3},   {"stringVector", 2}};
    EXPECT_EQ(counts, expected);
}

TEST_F(PreferencesFileTest, FileEntriesMergeWithTheDefaults) {
    struct Case {
        const char* label;
        const char* file;
        std::function<void(Preferences&)> check;
    };
    const Case cases[] = {
        {"one entry, the rest default", R"({"fontSize": {"value": 1, "varType": "enum"}})",
         [](Preferences& p) {
             EXPECT_EQ(p.getValue("fontSize").as<short>(), 1);
             EXPECT_EQ(p.entries().size(), 121u);
             EXPECT_EQ(p.globalFontSize(), 14);
         }},
        {"the file's type wins over the default's", R"({"betaFeatures": {"value": 1, "varType": "int"}})",
         [](Preferences& p) {
             EXPECT_EQ(typeOf(p, "betaFeatures"), "int");
             EXPECT_FALSE(p.betaMode());
             p.setValue("betaFeatures", Var(false));
             EXPECT_EQ(p.getValue("betaFeatures").as<int>(), 0);
         }},
        {"malformed entries are dropped",
         R"({"autokey": {"value": false, "varType": "noSuchType"}, "ghostCurves": {"varType": "bool"},
             "showGrid": {"value": true, "varType": 3}, "nudgeStep": 7, "extra": {"value": 1}})",
         [](Preferences& p) {
             EXPECT_TRUE(p.getValue("autokey").as<bool>());
             EXPECT_TRUE(p.getValue("ghostCurves").as<bool>());
             EXPECT_FALSE(p.getValue("showGrid").as<bool>());
             EXPECT_EQ(p.getValue("nudgeStep").as<int>(), 5);
             EXPECT_FALSE(p.exists("extra"));
         }},
        {"an unreadable value takes the type's default",
         R"({"autokey": {"value": "abc", "varType": "bool"}})",
         [](Preferences& p) { EXPECT_FALSE(p.getValue("autokey").as<bool>()); }},
        {"names only the file has stay",
         R"({"permittedScripts": {"value": ["a1", "b2"], "varType": "stringVector"}})",
         [](Preferences& p) { EXPECT_TRUE(p.scriptPermitted("b2")); }},
        {"version member is no entry", R"({"orreryVersion": 7})",
         [](Preferences& p) { EXPECT_FALSE(p.exists("orreryVersion")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, c.file);
        Preferences preferences;
        orrery::initializePreferences(preferences, path);
        c.check(preferences);
        EXPECT_EQ(readFile(path), c.file);
    }
}

TEST_F(PreferencesFileTest, RenderBackendIsReadFromItsEntry) {
    struct Case {
        json entry;
        GraphicsBackend expected;
    };
    const Case cases[] = {
        {{{"value", "CPU"}, {"varType", "string"}}, GraphicsBackend::CPU},
        {{{"value", "cpu"}, {"varType", "string"}}, GraphicsBackend::GPU},
        {{{"value", "GPU"}, {"varType", "string"}}, GraphicsBackend::GPU},
        {{{"value", "Vulkan"}, {"varType", "string"}}, GraphicsBackend::GPU},
        // Another value type leaves the backend as it was.
        {{{"value", 0}, {"varType", "int"}}, GraphicsBackend::CPU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        Preferences preferences;
        preferences.setGraphicsBackend(GraphicsBackend::CPU);
        orrery::deserializePreferences(preferences, json{{"defaultRenderBackend", c.entry}});
        EXPECT_EQ(preferences.getGraphicsBackend(), c.expected);
    }
}

TEST_F(PreferencesFileTest, TopLevelValuesThatAreNotObjectsLoadTheDefaults) {
    const char* files[] = {"5", "\"text\"", "true", R"([{"value": 1, "varType": "enum"}])", "[]"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writeFile(path, file);
        Preferences preferences;
        orrery::initializePreferences(preferences, path);
        EXPECT_EQ(preferences.entries().size(), 121u);
        EXPECT_EQ(preferences.getValue("fontSize").as<short>(), 0);
    }
}

TEST_F(PreferencesFileTest, FileThatIsNotJsonIsKeptAside) {
    // Cut short, with text that is not UTF-8.
    const std::string damaged =
        "{\"webAuthor\": {\"value\": \"\xff\", \"varType\": \"string\"}, \"fontSize\": {";
    writeFile(path, damaged);
    Preferences preferences;
    orrery::initializePreferences(preferences, path);

    EXPECT_EQ(preferences.entries().size(), 121u);
    EXPECT_EQ(readFile(path + ".unreadable"), damaged);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Preferences file is not valid JSON: kept as " + path +
                                                      ".unreadable; the defaults are used."));

    orrery::savePreferencesToFile(preferences, path);
    EXPECT_EQ(readFile(path), readFile(orrery::test::dataPath("scene/prefs/defaultPreferences.json")));
    EXPECT_EQ(readFile(path + ".unreadable"), damaged);
}

TEST_F(PreferencesFileTest, SavingWritesEveryEntryOnce) {
    Preferences preferences;
    orrery::initializePreferences(preferences, path);
    preferences.setValue("orreryVersion", Var(std::string("mine")));
    preferences.setValue("webAuthor", Var(std::string("caf\xc3\xa9 \xff")));
    orrery::savePreferencesToFile(preferences, path);

    const json saved = json::parse(readFile(path));
    EXPECT_EQ(saved["orreryVersion"], json(1.0));
    // Invalid UTF-8 cannot be written as JSON text: it is replaced, and the file stays readable.
    EXPECT_EQ(saved["webAuthor"]["value"], "caf\xc3\xa9 \xef\xbf\xbd");

    Preferences reloaded;
    orrery::initializePreferences(reloaded, path);
    EXPECT_FALSE(reloaded.exists("orreryVersion"));
    EXPECT_EQ(reloaded.entries().size(), 121u);
}

TEST_F(PreferencesFileTest, FailedWritesAreReportedAndChangeNothing) {
    // A folder that holds a file stands where the preferences file should go.
    fs::create_directories(path);
    writeFile(fs::path(path) / "inside", "kept");
    Preferences preferences;
    orrery::savePreferencesToFile(preferences, path);
    orrery::saveDefaultPreferencesToFile(path);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Saving preferences [Failed]", "Resetting preferences [Failed]"}));
    EXPECT_EQ(log.lines().front().level, spdlog::level::err);
    EXPECT_EQ(readFile(fs::path(path) / "inside"), "kept");
}

TEST_F(PreferencesFileTest, UnwritableLocationLeavesTheStoreEmpty) {
    writeFile(dir.file("file"), "");
    const std::string impossible = dir.file("file/prefs.json");
    Preferences preferences;
    orrery::initializePreferences(preferences, impossible);
    EXPECT_TRUE(preferences.entries().empty());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Preferences failed to reset: " + impossible));
}

} // namespace
