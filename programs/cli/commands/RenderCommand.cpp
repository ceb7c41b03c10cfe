#include "programs/cli/commands/RenderCommand.h"

#include "api/Api.h"
#include "api/CallbackManager.h"
#include "api/Paths.h"
#include "api/ProjectFolders.h"
#include "applayer/app/DesktopApp.h"
#include "applayer/app/SceneScriptTrust.h"
#include "applayer/render/Render.h"
#include "applayer/render/RenderDispatcher.h"
#include "core/nodes/CompNode.h"
#include "programs/cli/commands/AssetSwaps.h"
#include "programs/cli/commands/ExitCodes.h"
#include "programs/cli/commands/Render.h"
#include "programs/cli/commands/RenderLog.h"
#include "programs/cli/commands/SceneCopy.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace commands {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every selected render-queue item, oldest first, with its progress in the scene's render log.
int renderAllItems(Api* api, const std::string& scenePath) {
    orrery::RenderDispatcher dispatcher(api);
    const int total = static_cast<int>(dispatcher.queuedItems());
    RenderLog log(renderLogPath(scenePath), total);
    int index = 0;
    dispatcher.setFrameCompletedCallback([&log, &index] { log.frameCompleted(index); });
    while (api->activity() != Api::RenderStopRequested && dispatcher.queuedItems() > 0) {
        log.itemStarted(index);
        dispatcher.renderNext({}, {});
        ++index;
    }
    log.completed();
    removeSceneCopy(scenePath);
    if (total == 0) {
        spdlog::error("Nothing rendered: no render-queue item is selected for rendering.");
        return NothingToRender;
    }
    return dispatcher.failedItems() > 0 ? RenderFailed : Success;
}

int renderOneItem(Api* api, const std::string& id) {
    NodeBase* node = api->getNode(id);
    if (!node) {
        spdlog::error("No Render Queue Item with this id exists: {}", id);
        return RenderItemNotFound;
    }
    orrery::RenderDispatcher dispatcher(api, node);
    if (dispatcher.queuedItems() == 0) {
        spdlog::error("Nothing rendered: {} is not a render-queue item.", id);
        return NothingToRender;
    }
    dispatcher.renderNext({}, {});
    return dispatcher.failedItems() > 0 ? RenderFailed : Success;
}

int renderFromOptions(Api* api, const Render& values) {
    const orrery::RenderSettings settings = renderSettingsFromOptions(api, values);
    if (!settings.composition) {
        if (values.composition.empty())
            spdlog::error("Nothing rendered: the scene has no active composition.");
        else
            spdlog::error("Nothing rendered: no composition has the id {}.", values.composition);
        return NothingToRender;
    }
    spdlog::info("Rendering...");
    return orrery::render(api, settings, {}).empty() ? RenderFailed : Success;
}

std::string outputDirectory(Api* api, const std::string& directory) {
    if (!directory.empty()) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(directory, error)))
            std::filesystem::create_directories(directory, error);
        return directory;
    }
    if (!orrery::getProjectDirectory(api).empty()) {
        const std::string renders =
            orrery::getDecodedProjectDirectory(api, orrery::ProjectDirectory::Renders);
        if (!renders.empty())
            return renders;
    }
    return orrery::paths::desktopDir();
}

} // namespace

int proResCodecFromName(const std::string& name) {
    static const std::array<const char*, 6> names{"422hq", "422", "422lt", "422proxy", "4444", "4444xq"};
    const std::string lower = lowerCase(name);
    for (size_t i = 0; i < names.size(); ++i) {
        if (lower == names[i])
            return static_cast<int>(i);
    }
    return 1;
}

orrery::RenderSettings renderSettingsFromOptions(Api* api, const Render& values) {
    orrery::RenderSettings settings;
    settings.composition = values.composition.empty()
                               ? api->getComp()
                               : dynamic_cast<CompNode*>(api->getNode(values.composition));
    if (values.frame) {
        settings.startFrame = settings.endFrame = *values.frame;
        settings.singleFrame = true;
    } else if (values.startFrame && values.endFrame) {
        settings.startFrame = *values.startFrame;
        settings.endFrame = *values.endFrame;
        settings.singleFrame = false;
    } else {
        settings.startFrame = settings.endFrame = 0;
        settings.singleFrame = true;
    }
    settings.padding = values.padding;
    settings.step = values.step;
    settings.fileName = values.name.empty() ? "output" : values.name;
    settings.outputDirectory = outputDirectory(api, values.directory);
    settings.format = values.format;
    if (values.backend == "cpu")
        settings.backend = 0;
    if (values.scale != 100.0)
        settings.resolutionScale = values.scale * 0.01;
    settings.pngCompression = values.pngCompression;
    settings.pngFilter = values.pngFilter;
    settings.jpegQuality = values.jpegQuality;
    settings.proResCodec = proResCodecFromName(values.proResCodec);
    settings.webmCodec = lowerCase(values.webmCodec) == "vp8" ? 1 : 0;
    if (values.dynamicCount) {
        settings.dynamicRendering = true;
        settings.dynamicCount = *values.dynamicCount;
    } else if (!values.dynamicRange.empty()) {
        settings.dynamicRendering = true;
        settings.dynamicRangeStart = values.dynamicRange.front();
        settings.dynamicRangeEnd = values.dynamicRange.back();
    }
    if (values.mp4Bitrate > 0.0) {
        settings.videoQuality = 4;
        settings.bitrate = values.mp4Bitrate;
    } else {
        settings.videoQuality = std::clamp(values.mp4Quality, 0, 3);
    }
    return settings;
}

int processRenderCommand(Api* api, const Render& values) {
    auto* app = dynamic_cast<DesktopApp*>(api);
    if (!app || !app->loadScene(values.scene)) {
        spdlog::error("Could not load scene file: {}", values.scene);
        return SceneNotLoaded;
    }
    orrery::setSceneScriptsTrusted(values.trustSceneScripts);
    applyAssetSwaps(api, values.assetSwap);
    // No event loop runs here: the assets finish loading before the first frame is drawn.
    api->callbackManager()->runAllFutureTasks();
    // A scene script refused a call fails its item or render, which ends the run with RenderFailed.
    if (values.allRenderItems)
        return renderAllItems(api, values.scene);
    if (!values.renderItem.empty())
        return renderOneItem(api, values.renderItem);
    return renderFromOptions(api, values);
}

} // namespace commands
