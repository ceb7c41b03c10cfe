#include "applayer/app/AutoSaveManager.h"
#include "api/CallbackManager.h"
#include "core/graph/CommandManager.h"
#include "core/scene/Scene.h"
#include "core/scene/prefs/Preferences.h"
#include "core/values/VarInt.h"
#include "core/values/VarShort.h"
#include "tests/applayer/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::system_clock;

// 14:05 on Sunday 3 March 2024, local time.
system_clock::time_point sundayAfternoon() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

class AutoSaveManagerTest : public orrery::test::AppTest {
protected:
    void SetUp() override { start(); }

    std::unique_ptr<AutoSaveManager> manager(int mode, int interval = 10) {
        app->preferences()->setValue("autoSaveMode", Var(short(mode)));
        app->preferences()->setValue("autoSaveInterval", Var(interval));
        return std::make_unique<AutoSaveManager>(app.get(), [this] { return now; });
    }

    int count(const std::string& text) {
        int found = 0;
        for (const auto& line : log.texts())
            found += line == text;
        return found;
    }

    system_clock::time_point now = sundayAfternoon();
};

TEST_F(AutoSaveManagerTest, SetUpAnnouncesTheModeAndInterval) {
    const struct {
        int mode;
        int interval;
        const char* text;
    } cases[] = {
        {1, 1, "Orrery will remind you every 1 minute to save your scene."},
        {1, 10, "Orrery will remind you every 10 minutes to save your scene."},
        {2, 10, "Orrery will save your scene for you every 10 minutes."},
        {0, 10, "Autosave is off."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        manager(c.mode, c.interval);
        EXPECT_TRUE(log.contains(spdlog::level::info, c.text));
    }
}

TEST_F(AutoSaveManagerTest, RemindersGrowMoreUrgentWithTheTimeSinceTheLastSave) {
    app->scene()->setSceneLocation(user.folder("film.orr"));
    const auto reminders = manager(1);
    const struct {
        system_clock::duration elapsed;
        spdlog::level::level_enum level;
        const char* text;
    } cases[] = {
        {seconds(60), spdlog::level::info, "Save reminder: 1 minute since your last save."},
        {seconds(61), spdlog::level::info, "Save reminder: 2 minutes since your last save."},
        {minutes(14), spdlog::level::info, "Save reminder: 14 minutes since your last save."},
        {minutes(15), spdlog::level::warn, "Save reminder: 15 minutes since your last save."},
        {minutes(30), spdlog::level::err, "Save reminder: 30 minutes since your last save."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        now = sundayAfternoon();
        emit app->callbackManager()->fileSaved();
        now += c.elapsed;
        log.clear();
        reminders->tick();
        EXPECT_TRUE(log.contains(c.level, c.text));
    }
}

TEST_F(AutoSaveManagerTest, ASceneWithoutAFolderOfItsOwnIsNeverCopied) {
    const auto saver = manager(2);
    // A converted scene is located under a bare file name.
    for (const char* location : {"", "film [Converted].orr"}) {
        SCOPED_TRACE(location);
        app->scene()->setSceneLocation(location);
        edit();
        log.clear();
        saver->tick();
        EXPECT_TRUE(log.contains(spdlog::level::warn, "You are working in an unsaved scene."));
        EXPECT_EQ(count("File autosaved."), 0);
    }
}

TEST_F(AutoSaveManagerTest, CopiesGoIntoDatedFoldersOncePerChange) {
    fs::create_directories(user.root() / "work");
    const std::string scene = user.folder("work/film.orr");
    ASSERT_TRUE(app->saveScene(scene, false));
    app->preferences()->setValue("autoSaveSubFolders", Var(short(1)));
    const auto saver = manager(2);
    const fs::path folder = user.root() / "work/Orrery Autosaves/Sun-03-03-2024";
    const auto copies = [&folder] {
        return fs::exists(folder) ? std::distance(fs::directory_iterator(folder), fs::directory_iterator())
                                  : 0;
    };
    edit();
    const int saveIndex = app->saveIndex;
    log.clear();
    saver->tick();
    saver->tick();
    EXPECT_EQ(count("File autosaved."), 1);
    EXPECT_TRUE(fs::exists(folder / "film 14-05 03-03-2024.orr"));
    EXPECT_EQ(app->scene()->getSceneLocation(), scene);
    EXPECT_EQ(app->saveIndex, saveIndex);

    // Back at the undo position of the last copy after an edit and its undo: still nothing to write.
    now += minutes(1);
    edit();
    app->commandManager()->undo();
    saver->tick();
    EXPECT_EQ(copies(), 1);
    edit();
    saver->tick();
    EXPECT_EQ(copies(), 2);
}

} // namespace
