#include "applayer/app/DesktopApp.h"

#include "api/CallbackManager.h"
#include "api/PathManager.h"
#include "api/Paths.h"
#include "api/ProjectFolders.h"
#include "applayer/analytics/IAnalytics.h"
#include "applayer/app/SceneFileText.h"
#include "applayer/app/VersionComparison.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/CommandManager.h"
#include "core/nodes/AssetNode.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/prefs/Preferences.h"
#include "core/scene/prefs/PreferencesFile.h"
#include "core/scene/project/DefaultPalettes.h"
#include "core/scene/project/ProjectSettings.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/Version.h"
#include "core/script/JSEngine.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileText.h"
#include "core/values/Color.h"
#include "core/values/Num.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The text of the preferences as the preferences file holds them, for telling whether they changed; text
// that is not UTF-8 is compared as the file writes it, with replacement characters.
std::string preferencesText(const Preferences& preferences) {
    return orrery::serializePreferences(preferences)
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Where a scene read from an older file lives: its bare file name with " [Converted]" before the
// extension, so that saving it asks for a path.
std::string convertedLocation(const std::string& path) {
    const fs::path file(path);
    return file.stem().string() + " [Converted]" + file.extension().string();
}

bool writeSceneFile(const std::string& path, const std::function<std::string()>& text, const char* label) {
    try {
        if (orrery::writeFileAtomically(path, text()))
            return true;
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 cannot be written as JSON: nothing is written.
    }
    spdlog::error("{} [Failed]", label);
    return false;
}

} // namespace

DesktopApp::DesktopApp(std::unique_ptr<orrery::IAnalytics> analytics) : analytics_(std::move(analytics)) {
    orrery::paths::setupApplicationPaths();
    // Before the default palettes create the library.
    std::error_code error;
    if (analytics_ && !fs::exists(fs::path(orrery::PathManager::paletteLibrary()), error))
        analytics_->setFirstRun(true);
    orrery::initializePreferences(*preferences(), orrery::PathManager::preferencesFile());
    loadedPreferences_ = preferencesText(*preferences());
    orrery::saveDefaultPalettes(orrery::PathManager::paletteLibrary());
    jsEngine_ = std::make_unique<orrery::JSEngine>(orrery::paths::executablePath.c_str());

    CallbackManager* hub = callbackManager();
    QObject::connect(hub, &CallbackManager::finishLoadAsset, hub, [this](const std::string& uri) {
        AssetManager* assets = scene()->assetManager();
        AssetBase* asset = assets->assetForURI(uri);
        const std::string nodeId = asset ? assets->getNodeId(asset) : std::string();
        if (auto* node = dynamic_cast<AssetNode*>(getNode(nodeId)))
            node->updateAsset(asset);
        callbackManager()->onAssetUpdated(nodeId);
    });
    QObject::connect(hub, &CallbackManager::preferenceChanged, hub, [this](const std::string& key) {
        if (key == "imageCacheSize")
            applyImageCacheSize();
    });
    applyImageCacheSize();
    QObject::connect(hub, &CallbackManager::preferenceChanged, hub, [this](const std::string& key) {
        if (key == "fontSize" || key == "usePointerLock" || key == "highContrastUIMode")
            setupStyle();
    });
}

DesktopApp::~DesktopApp() {
    destroyScene();
    // A program that changed nothing leaves the file alone: another run may have written it since.
    if (preferencesText(*preferences()) != loadedPreferences_)
        orrery::savePreferencesToFile(*preferences(), orrery::PathManager::preferencesFile());
    analytics_.reset();
    jsEngine_.reset();
}

bool DesktopApp::refuseWhileBusy() {
    if (!commandManager()->isBusy())
        return false;
    spdlog::warn("{}", commandManager()->getBusyMessage());
    return true;
}

bool DesktopApp::attemptSceneChange() {
    return !refuseWhileBusy();
}

bool DesktopApp::attemptToClose() {
    if (!attemptSceneChange())
        return false;
    if (analytics_)
        analytics_->endSession();
    return true;
}

void DesktopApp::changeScene(const std::function<void()>& change) {
    CallbackManager* hub = callbackManager();
    setActivity(LoadingScene);
    hub->onSceneWillChange();
    hub->setEnabled(false);
    commandManager()->reset();
    change();
    hub->setEnabled(true);
    hub->onSceneChanged();
    hub->onCompChanged();
    hub->onSelectionChanged();
    updateSaveIndex();
    setActivity(Idle);
}

void DesktopApp::newScene() {
    const Preferences& prefs = *preferences();
    scene()->setupNewScene(
        orrery::getPreferenceOr(prefs, "defaultResolution", num2<int>(1920, 1080)),
        orrery::getPreferenceOr(prefs, "defaultCompositionRange", num2<int>(0, 249)),
        orrery::getPreferenceOr(prefs, "defaultFrameRate", 25.0),
        orrery::getPreferenceOr(prefs, "allCompsStartTransparent", false),
        orrery::getPreferenceOr(prefs, "defaultGamma", short(0)),
        orrery::getPreferenceOr(prefs, "defaultCompBackground", Color::fromArgb(255, 255, 255, 255)));
}

void DesktopApp::resetScene() {
    if (refuseWhileBusy())
        return;
    changeScene([this] { newScene(); });
}

bool DesktopApp::loadScene(const std::string& path) {
    if (refuseWhileBusy())
        return false;
    // A file that cannot be opened is for the caller to report.
    if (!std::ifstream(fs::path(path)).is_open())
        return false;
    const std::optional<std::string> text = orrery::textFromFile(path);
    if (!text) {
        spdlog::warn("Could not open free scene file: {}.", path);
        return false;
    }
    // Only an object is a scene file: anything else would load as an empty scene reported as read.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        spdlog::warn("Scene file is invalid: {}.", path);
        return false;
    }
    const auto version = document.find("version");
    if (version != document.end() && version->is_string() &&
        orrery::isOlderVersion(s11n::currentVersion, version->get<std::string>()))
        spdlog::warn("File created in a newer version.");
    s11n::File file;
    try {
        file = s11n::File::decode(document);
    } catch (const nlohmann::json::exception&) {
        spdlog::warn("Scene file is invalid: {}.", path);
        return false;
    }
    // The scene refuses a version that does not parse: refuse it here, before the history is emptied.
    if (!file.version.empty() && !s11n::parseVersionString(file.version)) {
        spdlog::warn("Scene file is invalid: {}.", path);
        return false;
    }

    const std::string project = orrery::getProjectDirFromBacklink(path);
    if (!project.empty())
        orrery::executeCommand(this, "setProjectDescription", "filePath", project);

    bool read = false;
    changeScene([&] {
        read = scene()->setupFromFile(file);
        if (!read)
            return;
        if (orrery::isOlderVersion(file.version, s11n::currentVersion)) {
            scene()->setSceneWasConverted();
            scene()->setSceneLocation(convertedLocation(path));
        } else {
            scene()->setSceneLocation(path);
        }
    });
    if (!read)
        return false;
    callbackManager()->onFileRead();
    return true;
}

bool DesktopApp::saveScene(const std::string& path, bool asCopy) {
    const int layout = preferences()->getValue("jsonFormat").as<int>();
    const bool written = writeSceneFile(
        path, [&] { return orrery::sceneFileText(scene()->serialize().encode(), layout); }, "Saving Scene");
    if (!written)
        return false;
    if (!asCopy) {
        scene()->setSceneLocation(path);
        updateSaveIndex();
    }
    const std::string project = orrery::getProjectDirectory(this);
    if (orrery::projectExists(project))
        orrery::validateAndFixBacklink(project, fs::path(path).parent_path().string());
    callbackManager()->onFileSaved();
    return true;
}

bool DesktopApp::exportSelected(const std::string& path) {
    return writeSceneFile(
        path,
        [&] {
            return scene()
                ->serializeSelectionToString(s11n::SerializeAction::Export)
                .encode()
                .dump(-1, ' ', false);
        },
        "Exporting Selected");
}

bool DesktopApp::importScene(const std::string& path) {
    const std::optional<std::string> text = orrery::textFromFile(path);
    if (!text)
        return false;
    setActivity(ImportingFragment);
    orrery::executeCommand(this, "deserialize", "data", *text, "action", 1, "sceneFile", path);
    callbackManager()->onFileImported();
    setActivity(Idle);
    return true;
}

void DesktopApp::updateSaveIndex() {
    saveIndex = commandManager()->getHash();
}

void DesktopApp::setupStyle() {
    // Without a visual design there is no style to apply.
}

void DesktopApp::initialiseProjectDescription() {
    const std::string folder = orrery::getLastProjectDirectory(preferences());
    if (!orrery::projectExists(folder))
        return;
    if (const std::optional<orrery::ProjectSettings> settings = orrery::loadProjectSettings(folder))
        scene()->setProjectSettings(*settings);
}

void DesktopApp::applyImageCacheSize() {
    const int megabytes = preferences()->getValue("imageCacheSize").as<int>();
    scene()->assetManager()->setImageCacheSize(static_cast<size_t>(std::max(megabytes, 0)));
}
