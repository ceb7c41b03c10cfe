#include "applayer/app/AutoSaveManager.h"

#include "api/CallbackManager.h"
#include "api/ProjectFolders.h"
#include "applayer/app/DesktopApp.h"
#include "core/graph/CommandManager.h"
#include "core/scene/Scene.h"
#include "core/scene/prefs/Preferences.h"
#include "core/values/VarInt.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::int64_t ticksPerMinute = 600'000'000;

const char* minuteUnit(std::int64_t minutes) {
    return minutes > 1 ? "minutes" : "minute";
}

std::string formatLocalTime(std::chrono::system_clock::time_point time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof(text), format, &local);
    return std::string(text, length);
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

// The project's auto-save folder when it exists; outside a project "Orrery Autosaves" beside the scene,
// or the scene's own folder when that cannot be created.
std::string autoSaveDirectory(Api* api, const std::filesystem::path& scenePath) {
    if (!orrery::getProjectDirectory(api).empty()) {
        const std::string folder =
            orrery::getDecodedProjectDirectory(api, orrery::ProjectDirectory::AutoSave);
        return pathExists(folder) ? folder : std::string();
    }
    const std::filesystem::path parent = scenePath.parent_path();
    const std::filesystem::path candidate = parent / "Orrery Autosaves";
    std::error_code error;
    if (!pathExists(candidate))
        std::filesystem::create_directories(candidate, error);
    return pathExists(candidate) ? candidate.string() : parent.string();
}

} // namespace

AutoSaveManager::AutoSaveManager(DesktopApp* api, Clock clock)
    : callbackManager(api->callbackManager()), api(api), clock_(std::move(clock)) {
    setupConnections();
    QObject::connect(callbackManager, &CallbackManager::preferenceChanged, this,
                     [this](const std::string& key) {
                         if (key == "autoSaveMode")
                             setupConnections();
                         else if (key == "autoSaveInterval")
                             startTimer();
                     });
}

AutoSaveManager::~AutoSaveManager() {
    timer.stop();
    for (const auto& connection : connections)
        QObject::disconnect(connection);
}

std::int64_t AutoSaveManager::now() const {
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               clock_().time_since_epoch())
        .count();
}

int AutoSaveManager::intPreference(const std::string& key) const {
    return api->preferences()->getValue(key).as<int>();
}

void AutoSaveManager::setupConnections() {
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
    timer.stop();
    const int mode = intPreference("autoSaveMode");
    const int interval = intPreference("autoSaveInterval");
    lastSaveTime = now();
    const char* unit = minuteUnit(interval);
    if (mode != 0) {
        connections.push_back(QObject::connect(&timer, &QTimer::timeout, this, [this] { tick(); }));
        startTimer();
        if (mode == 2)
            spdlog::info("Orrery will save your scene for you every {} {}.", interval, unit);
        else if (mode == 1)
            spdlog::info("Orrery will remind you every {} {} to save your scene.", interval, unit);
    } else {
        spdlog::info("Autosave is off.");
    }
    connections.push_back(
        QObject::connect(callbackManager, &CallbackManager::fileSaved, this, [this] { fileSavedOrRead(); }));
    connections.push_back(
        QObject::connect(callbackManager, &CallbackManager::fileRead, this, [this] { fileSavedOrRead(); }));
}

void AutoSaveManager::startTimer() {
    timer.start(std::chrono::milliseconds(std::int64_t(intPreference("autoSaveInterval")) * 60000));
}

void AutoSaveManager::fileSavedOrRead() {
    lastSaveTime = now();
    startTimer();
}

void AutoSaveManager::tick() {
    const int mode = intPreference("autoSaveMode");
    const std::string location = api->scene()->getSceneLocation();
    // A bare file name (a converted scene) has no folder of its own to keep copies beside.
    if (location.empty() || std::filesystem::path(location).parent_path().empty()) {
        spdlog::warn("You are working in an unsaved scene.");
        return;
    }
    if (mode == 2)
        autoSave(location);
    else if (mode == 1)
        issueReminder();
}

void AutoSaveManager::issueReminder() const {
    const std::int64_t elapsed = now() - lastSaveTime;
    const auto minutes = static_cast<int>((elapsed + ticksPerMinute - 1) / ticksPerMinute);
    const auto level = minutes >= 30   ? spdlog::level::err
                       : minutes >= 15 ? spdlog::level::warn
                                       : spdlog::level::info;
    spdlog::log(level, "Save reminder: {} {} since your last save.", minutes, minuteUnit(minutes));
}

void AutoSaveManager::autoSave(const std::string& scenePath) {
    const std::int32_t hash = api->commandManager()->getHash();
    if (lastAutoSaveHash == hash)
        return;
    lastAutoSaveHash = hash;
    const auto time = clock_();
    const std::filesystem::path scene(scenePath);
    const std::string name = scene.stem().string() + " " + formatLocalTime(time, "%H-%M %d-%m-%Y");
    std::string folder = autoSaveDirectory(api, scene);
    if (folder.empty())
        return;
    if (api->preferences()->exists("autoSaveSubFolders")) {
        static const char* const formats[] = {"%a-%d-%m-%Y", "%a-%m-%d-%Y", "%Y-%m-%d-%a"};
        const int subFolders = intPreference("autoSaveSubFolders");
        if (subFolders >= 1 && subFolders <= 3)
            folder += "/" + formatLocalTime(time, formats[subFolders - 1]);
        std::error_code error;
        if (!pathExists(folder))
            std::filesystem::create_directories(folder, error);
    }
    if (api->saveScene(folder + "/" + name + ".orr", true))
        spdlog::info("File autosaved.");
    else
        spdlog::error("Unable to autosave scene.");
}
