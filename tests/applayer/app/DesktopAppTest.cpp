#include "applayer/app/DesktopApp.h"
#include "api/CallbackManager.h"
#include "api/PathManager.h"
#include "applayer/app/SceneFileText.h"
#include "core/graph/CommandManager.h"
#include "core/nodes/AssetNode.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/assets/LRUCache.h"
#include "core/scene/assets/TextAsset.h"
#include "core/scene/prefs/Preferences.h"
#include "core/scene/project/ProjectSettings.h"
#include "core/scene/s11n/File.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/VarBool.h"
#include "core/values/VarDouble.h"
#include "core/values/VarInt.h"
#include "core/values/VarShort.h"
#include "core/values/VarString.h"
#include "tests/applayer/app/AppTestSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orrery::test::readFile;
using orrery::test::writeFile;
using Lines = std::vector<std::string>;

class DesktopAppTest : public orrery::test::AppTest {
public:
    // The hub's scene announcements, in order.
    void listen() {
        CallbackManager* hub = app->callbackManager();
        const auto heard = [this](const char* what) {
            return [this, what] { announcements.push_back(what); };
        };
        QObject::connect(hub, &CallbackManager::sceneWillChange, heard("sceneWillChange"));
        QObject::connect(hub, &CallbackManager::sceneChanged, heard("sceneChanged"));
        QObject::connect(hub, &CallbackManager::compChanged, heard("compChanged"));
        QObject::connect(hub, &CallbackManager::selectionChanged, heard("selectionChanged"));
        QObject::connect(hub, &CallbackManager::fileRead, heard("fileRead"));
        QObject::connect(hub, &CallbackManager::fileSaved, heard("fileSaved"));
        QObject::connect(hub, &CallbackManager::fileImported, heard("fileImported"));
    }

    // The hand-made one-composition scene (12 frames per second) with the version member replaced, or
    // removed for an empty version, as "intro.orr" in a folder of the test.
    std::string introScene(const std::string& version, const std::string& folder = "shots") {
        nlohmann::json document =
            nlohmann::json::parse(readFile(orrery::test::dataPath("applayer/intro.orr")));
        if (version.empty())
            document.erase("version");
        else
            document["version"] = version;
        fs::create_directories(user.root() / folder);
        const std::string path = user.folder(folder + "/intro.orr");
        writeFile(path, document.dump(4));
        return path;
    }

    double fps() { return app->getComp()->getAttr("fps").as<double>(); }
    bool modified() { return app->commandManager()->getHash() != app->saveIndex; }

    Lines announcements;
};

TEST_F(DesktopAppTest, ReadsSceneFilesOfEveryVersion) {
    start();
    struct Case {
        std::string version;
        bool newerWarning;
        bool converted;
        std::string location;
    };
    const Case cases[] = {
        {"1.0.41", true, false, "path"},
        {"1.0.40", false, false, "path"},
        {"1.0.39", false, true, "intro [Converted].orr"},
        {"", false, true, "intro [Converted].orr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = introScene(c.version, "v" + c.version);
        log.clear();
        ASSERT_TRUE(app->loadScene(path));
        EXPECT_EQ(log.contains(spdlog::level::warn, "File created in a newer version."), c.newerWarning);
        EXPECT_EQ(app->scene()->sceneWasConverted(), c.converted);
        EXPECT_EQ(app->scene()->getSceneLocation(), c.location == "path" ? path : c.location);
        EXPECT_EQ(fps(), 12.0);
        EXPECT_FALSE(modified());
    }
}

TEST_F(DesktopAppTest, AReadAnnouncesTheNewSceneAfterEmptyingTheUndoHistory) {
    start();
    listen();
    edit();
    ASSERT_TRUE(app->loadScene(introScene("1.0.40")));
    EXPECT_EQ(announcements,
              (Lines{"sceneWillChange", "sceneChanged", "compChanged", "selectionChanged", "fileRead"}));
    EXPECT_FALSE(app->commandManager()->canUndo());
    EXPECT_EQ(app->activity(), Api::Idle);
}

TEST_F(DesktopAppTest, FilesThatAreNoScenesLeaveTheSceneAndItsHistoryAlone) {
    start();
    listen();
    app->getComp()->setAttr("fps", Var(7.0));
    edit();
    const std::string path = user.folder("broken.orr");
    struct Case {
        std::string name;
        std::string text;
        std::string warning;
    };
    const Case cases[] = {
        {"null", "null", "Scene file is invalid: " + path + "."},
        {"text that is not JSON", "{\"version\": \"1.0.40\",", "Scene file is invalid: " + path + "."},
        {"a list", "[1, 2]", "Scene file is invalid: " + path + "."},
        {"a version that does not parse", "{\"version\": \"1.0.x\", \"nodes\": []}",
         "Scene file is invalid: " + path + "."},
        {"a record the decoder refuses", readFile(orrery::test::dataPath("scene/malformed-tag-node-ids.orr")),
         "Scene file is invalid: " + path + "."},
        {"a folder", "", "Could not open free scene file: " + user.folder("folder.orr") + "."},
    };
    fs::create_directories(user.root() / "folder.orr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        writeFile(path, c.text);
        EXPECT_FALSE(app->loadScene(c.name == "a folder" ? user.folder("folder.orr") : path));
        EXPECT_TRUE(log.contains(spdlog::level::warn, c.warning));
        EXPECT_EQ(fps(), 7.0);
        EXPECT_TRUE(app->commandManager()->canUndo());
    }
    log.clear();
    EXPECT_FALSE(app->loadScene(user.folder("missing.orr")));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(announcements.empty());
}

TEST_F(DesktopAppTest, ReadingAndResettingWaitForTheRunningCommand) {
    start();
    listen();
    const std::string path = introScene("1.0.40");
    bool loaded = true;
    step = [&] {
        loaded = app->loadScene(path);
        app->resetScene();
        EXPECT_FALSE(app->attemptToClose());
    };
    edit();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Please wait for the running process to finish."));
    EXPECT_NE(fps(), 12.0);
    EXPECT_TRUE(announcements.empty());
    EXPECT_EQ(journal, (Lines{"step n=1"}));
    EXPECT_EQ(reports, Lines{"firstRun true"});
    EXPECT_TRUE(app->attemptToClose());
    EXPECT_EQ(reports, (Lines{"firstRun true", "endSession"}));
}

TEST_F(DesktopAppTest, AResetSetsUpANewSceneFromThePreferences) {
    start();
    listen();
    ASSERT_TRUE(app->loadScene(introScene("1.0.40")));
    edit();
    announcements.clear();
    app->resetScene();
    EXPECT_EQ(announcements, (Lines{"sceneWillChange", "sceneChanged", "compChanged", "selectionChanged"}));
    EXPECT_EQ(fps(), 25.0);
    EXPECT_FALSE(app->commandManager()->canUndo());
    EXPECT_FALSE(modified());
}

TEST_F(DesktopAppTest, NewScenesUseOnlyPreferencesOfTheExpectedType) {
    start();
    Preferences& prefs = *app->preferences();
    struct Case {
        std::string key;
        Var value;
        bool used;
    };
    const Case cases[] = {
        {"defaultFrameRate", Var(30), false},
        {"defaultFrameRate", Var(30.0), true},
        {"defaultResolution", Var(num2<double>(640.0, 480.0)), false},
        {"defaultResolution", Var(num2<int>(640, 480)), true},
        {"defaultCompositionRange", Var(10), false},
        {"defaultCompositionRange", Var(num2<int>(10, 20)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + (c.used ? " of its type" : " of another type"));
        // A fresh store, so that the first value fixes the entry's type.
        *app->preferences() = Preferences();
        prefs.setValue(c.key, c.value);
        app->newScene();
        CompNode* comp = app->getComp();
        if (c.key == "defaultFrameRate") {
            EXPECT_EQ(comp->getAttr("fps").as<double>(), c.used ? 30.0 : 25.0);
        }
        if (c.key == "defaultResolution") {
            EXPECT_EQ(comp->getAttr("resolution").as<num2<int>>(),
                      c.used ? num2<int>(640, 480) : num2<int>(1920, 1080));
        }
        if (c.key == "defaultCompositionRange") {
            EXPECT_EQ(comp->getAttr("frameRange").as<num2<int>>(),
                      c.used ? num2<int>(10, 20) : num2<int>(0, 249));
        }
    }
}

TEST_F(DesktopAppTest, SavedScenesFollowTheChosenLayout) {
    start();
    const std::string path = user.folder("saved.orr");
    struct Case {
        int layout;
        std::string name;
    };
    for (const Case& c :
         {Case{0, "Pretty"}, Case{1, "Compact"}, Case{2, "One Line"}, Case{7, "unknown, as Pretty"}}) {
        SCOPED_TRACE(c.name);
        app->preferences()->setValue("jsonFormat", Var(c.layout));
        ASSERT_TRUE(app->saveScene(path, false));
        const std::string expected = orrery::sceneFileText(app->scene()->serialize().encode(), c.layout);
        EXPECT_EQ(readFile(path), expected);
    }
    // The layouts themselves, on a small document.
    const nlohmann::json document = nlohmann::json::parse(R"({"a": [1, 2], "b": {"x": 1}, "t": "é"})");
    EXPECT_EQ(orrery::sceneFileText(document, 0),
              "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": {\n        \"x\": 1\n    },\n    "
              "\"t\": \"é\"\n}\n");
    EXPECT_EQ(orrery::sceneFileText(document, 1),
              "{\n \"a\": [ 1, 2 ],\n \"b\": { \"x\": 1 },\n \"t\": \"é\"\n}\n");
    EXPECT_EQ(orrery::sceneFileText(document, 2), "{\"a\":[1,2],\"b\":{\"x\":1},\"t\":\"é\"}\n");
}

TEST_F(DesktopAppTest, ASavedSceneReadsBackWithTheSameRecord) {
    start();
    app->getComp()->setAttr("fps", Var(48.0));
    const std::string path = user.folder("roundtrip.orr");
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        app->preferences()->setValue("jsonFormat", Var(layout));
        ASSERT_TRUE(app->saveScene(path, false));
        const nlohmann::json written = nlohmann::json::parse(readFile(path));
        EXPECT_EQ(written, app->scene()->serialize().encode());
        ASSERT_TRUE(app->loadScene(path));
        EXPECT_EQ(fps(), 48.0);
    }
}

TEST_F(DesktopAppTest, SavingSetsTheLocationAndTheSaveIndexUnlessACopy) {
    start();
    listen();
    edit();
    const std::string copy = user.folder("autosave.orr");
    ASSERT_TRUE(app->saveScene(copy, true));
    EXPECT_EQ(app->scene()->getSceneLocation(), "");
    EXPECT_TRUE(modified());
    EXPECT_EQ(announcements, Lines{"fileSaved"});
    const std::string path = user.folder("scene.orr");
    ASSERT_TRUE(app->saveScene(path, false));
    EXPECT_EQ(app->scene()->getSceneLocation(), path);
    EXPECT_FALSE(modified());
}

TEST_F(DesktopAppTest, UnsavedChangesFollowTheUndoHistory) {
    start();
    struct Case {
        std::string name;
        std::function<void(DesktopAppTest&)> after;
        bool modified;
    };
    const Case cases[] = {
        {"saved", [](DesktopAppTest&) {}, false},
        {"undone", [](DesktopAppTest& t) { t.app->commandManager()->undo(); }, true},
        {"undone and redone",
         [](DesktopAppTest& t) {
             t.app->commandManager()->undo();
             t.app->commandManager()->redo();
         },
         false},
        {"undone, then a new command",
         [](DesktopAppTest& t) {
             t.app->commandManager()->undo();
             t.edit();
         },
         true},
        {"a further command", [](DesktopAppTest& t) { t.edit(); }, true},
    };
    const std::string path = user.folder("scene.orr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->resetScene();
        edit();
        edit();
        ASSERT_TRUE(app->saveScene(path, false));
        c.after(*this);
        EXPECT_EQ(modified(), c.modified);
    }
}

TEST_F(DesktopAppTest, AFailedWriteKeepsTheOldFile) {
    start();
    listen();
    edit();
    const std::string path = user.folder("scene.orr");
    writeFile(path, "the old scene");
    const int before = app->saveIndex;
    {
        orrery::test::FullDisk full;
        EXPECT_FALSE(app->saveScene(path, false));
        EXPECT_FALSE(app->exportSelected(path));
    }
    EXPECT_TRUE(log.contains(spdlog::level::err, "Saving Scene [Failed]"));
    EXPECT_TRUE(log.contains(spdlog::level::err, "Exporting Selected [Failed]"));
    EXPECT_EQ(readFile(path), "the old scene");
    EXPECT_EQ(orrery::test::TempDir::listing(user.root()), "cache config data home scene.orr state");
    EXPECT_EQ(app->scene()->getSceneLocation(), "");
    EXPECT_EQ(app->saveIndex, before);
    EXPECT_TRUE(announcements.empty());
}

// Text that is not UTF-8 has no JSON form: the save fails rather than write a file that does not read.
TEST_F(DesktopAppTest, AnUnwritableTextKeepsTheOldFile) {
    start();
    const std::string path = user.folder("scene.orr");
    writeFile(path, "the old scene");
    app->getComp()->setAttr("niceName", Var(std::string("Intro \xff")));
    EXPECT_FALSE(app->saveScene(path, false));
    EXPECT_TRUE(log.contains(spdlog::level::err, "Saving Scene [Failed]"));
    EXPECT_EQ(readFile(path), "the old scene");
    EXPECT_EQ(app->scene()->getSceneLocation(), "");
}

TEST_F(DesktopAppTest, SavingThroughASymbolicLinkKeepsTheLink) {
    start();
    fs::create_directories(user.root() / "shots");
    writeFile(user.root() / "shots/real.orr", "old");
    fs::create_symlink("shots/real.orr", user.root() / "link.orr");
    ASSERT_TRUE(app->saveScene(user.folder("link.orr"), false));
    EXPECT_TRUE(fs::is_symlink(user.root() / "link.orr"));
    EXPECT_EQ(readFile(user.root() / "shots/real.orr"), readFile(user.root() / "link.orr"));
    EXPECT_NE(readFile(user.root() / "shots/real.orr"), "old");
}

TEST_F(DesktopAppTest, ExportsTheSelectionAsOneLine) {
    start();
    const std::string path = user.folder("part.orrc");
    ASSERT_TRUE(app->exportSelected(path));
    const std::string text = readFile(path);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(text)["resourceType"], "orrery.component.export");
}

TEST_F(DesktopAppTest, ImportsFragmentsThroughTheDeserializeCommand) {
    start();
    listen();
    int activityDuringImport = -1;
    step = [&] { activityDuringImport = app->activity(); };
    const std::string path = user.folder("part.orrc");
    writeFile(path, "{\"nodes\": []}");
    EXPECT_FALSE(app->importScene(user.folder("missing.orrc")));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(announcements.empty());
    ASSERT_TRUE(app->importScene(path));
    EXPECT_EQ(journal, Lines{"deserialize action=1 data={\"nodes\": []} sceneFile=" + path});
    EXPECT_EQ(announcements, Lines{"fileImported"});
    EXPECT_EQ(activityDuringImport, Api::ImportingFragment);
    EXPECT_EQ(app->activity(), Api::Idle);
}

TEST_F(DesktopAppTest, AProjectBacklinkBesideTheSceneSetsTheProject) {
    start();
    const std::string path = introScene("1.0.40", "project/Scenes");
    writeFile(user.root() / "project/Scenes/path-to-project", "..");
    writeFile(user.root() / "project/projectDescription.json", "{}");
    ASSERT_TRUE(app->loadScene(path));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front().rfind("setProjectDescription filePath=", 0), 0u);
}

TEST_F(DesktopAppTest, TheLastProjectIsSetUpWhenItStillExists) {
    start();
    const std::string project = user.folder("Demo");
    fs::create_directories(project);
    ASSERT_TRUE(orrery::saveProjectSettings(orrery::MakeDefaultProjectSettings(project)));
    struct Case {
        std::string name;
        std::string lastProject;
        bool setUp;
    };
    const Case cases[] = {
        {"no last project", "", false},
        {"a folder without a description", user.folder("home"), false},
        {"a project", project, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->scene()->setProjectSettings(orrery::ProjectSettings());
        orrery::setLastProjectDirectory(app->preferences(), c.lastProject);
        app->initialiseProjectDescription();
        EXPECT_EQ(app->scene()->hasProjectSettings(), c.setUp);
        if (c.setUp) {
            EXPECT_EQ(app->scene()->getProjectSettings().name, "Demo");
        }
    }
}

// A loaded asset known by its URI.
class UriAsset : public AssetBase {
public:
    Type getType() const override { return Text; }
    AssetData* getData() override { return &data_; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return "/work/notes.txt"; }
    std::string getURI() const override { return "file:///work/notes.txt"; }

private:
    TextAsset data_;
};

TEST_F(DesktopAppTest, AFinishedAssetUpdatesItsNode) {
    start();
    Lines updated;
    CallbackManager* hub = app->callbackManager();
    QObject::connect(hub, &CallbackManager::assetUpdated,
                     [&](const std::string& id) { updated.push_back(id); });
    auto* node = dynamic_cast<AssetNode*>(app->scene()->createNode("asset", ""));
    ASSERT_NE(node, nullptr);
    auto owned = std::make_unique<UriAsset>();
    AssetBase* asset = owned.get();
    AssetManager* assets = app->scene()->assetManager();
    assets->addAsset(std::move(owned));
    assets->bindNode(asset, node->getId());

    emit hub->finishLoadAsset("file:///work/other.txt");
    EXPECT_EQ(node->asset(), nullptr);
    emit hub->finishLoadAsset(asset->getURI());
    EXPECT_EQ(node->asset(), asset);
    EXPECT_EQ(updated, (Lines{"", node->getId()}));
}

TEST_F(DesktopAppTest, TheImageCacheFollowsItsPreference) {
    start();
    constexpr uint64_t mebibyte = 1048576;
    EXPECT_EQ(imageCache.Limit(), 3072 * mebibyte);
    struct Case {
        std::string key;
        int megabytes;
        uint64_t limit;
    };
    const Case cases[] = {
        {"imageCacheSize", 4096, 4096 * mebibyte},
        {"jsonFormat", 1024, 4096 * mebibyte},
        {"imageCacheSize", 1024, 1024 * mebibyte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.megabytes));
        app->preferences()->setValue("imageCacheSize", Var(c.megabytes));
        app->callbackManager()->onPreferenceChanged(c.key);
        EXPECT_EQ(imageCache.Limit(), c.limit);
    }
}

TEST_F(DesktopAppTest, TheFirstRunIsTheOneWithoutAPaletteLibrary) {
    start();
    EXPECT_EQ(reports, Lines{"firstRun true"});
    EXPECT_TRUE(fs::is_directory(orrery::PathManager::paletteLibrary()));
}

TEST_F(DesktopAppTest, ALaterRunIsNoFirstRun) {
    fs::create_directories(user.root() / "config/Orrery/Palettes");
    start();
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesktopAppTest, UnchangedPreferencesAreNotWrittenAtTheEnd) {
    start();
    const std::string file = orrery::PathManager::preferencesFile();
    ASSERT_TRUE(fs::exists(file));
    // Another run writes the file meanwhile: this one's unchanged store leaves its work alone.
    writeFile(file, "written by another run");
    app.reset();
    EXPECT_EQ(readFile(file), "written by another run");
}

TEST_F(DesktopAppTest, ChangedPreferencesAreWrittenAtTheEnd) {
    start();
    const std::string file = orrery::PathManager::preferencesFile();
    app->preferences()->setValue("jsonFormat", Var(2));
    // A folder name that is not UTF-8 is written with a replacement character rather than ending the run.
    app->preferences()->setValue("lastProjectDescription", Var(std::string("/work/\xff")));
    app.reset();
    const nlohmann::json written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["jsonFormat"]["value"], 2);
    EXPECT_EQ(written["lastProjectDescription"]["value"], "/work/\xef\xbf\xbd");
}

} // namespace
