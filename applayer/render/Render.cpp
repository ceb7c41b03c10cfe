#include "applayer/render/Render.h"

#include "api/Api.h"
#include "api/Paths.h"
#include "applayer/render/RenderFormats.h"
#include "applayer/render/RenderFrame.h"
#include "applayer/render/RenderScope.h"
#include "applayer/render/RenderWriters.h"
#include "applayer/render/script/RenderScript.h"
#include "core/nodes/CompNode.h"
#include "core/render/PixmapWriter.h"
#include "core/render/RenderPath.h"
#include "core/render/SVGExport.h"
#include "core/render/SurfaceProvider.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace orrery {

namespace {

constexpr int maxSide = 16384;

// Makes the folder of an output, logging each folder once per render; false after an error line.
bool makeFolder(const std::string& folder, std::set<std::string>& made) {
    if (made.count(folder)) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        spdlog::error("Could not create the output folder {}: {}", folder,
                      error ? error.message() : "not a folder");
        return false;
    }
    spdlog::info("Writing to folder: {}", folder);
    made.insert(folder);
    return true;
}

// Why the settings cannot render at all, or empty.
std::string refusal(const RenderSettings& settings) {
    if (!settings.composition) {
        return "no composition";
    }
    if (settings.step < 1) {
        return fmt::format("the frame step is {}; it must be 1 or more", settings.step);
    }
    if (settings.dynamicRendering) {
        return "dynamic rendering is not supported";
    }
    if (!isImageSequenceFormat(settings.format) && settings.format != "gif" && settings.format != "apng" &&
        settings.format != "prores" && settings.format != "webm" && settings.format != "mp4") {
        return fmt::format("the format \"{}\" cannot be rendered", settings.format);
    }
    if (settings.endFrame < settings.startFrame) {
        return fmt::format("the frame range {} to {} is empty", settings.startFrame, settings.endFrame);
    }
    return {};
}

// Writes the composition's current frame as an SVG document; false when no file was written. An older
// file at the path goes first so that a document that could not be opened is not taken for this frame.
bool writeSVGFrame(CompNode* comp, const std::string& path, num2<int> resolution, double scale) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    generateSVG(*comp, path, resolution, scale, false);
    return std::filesystem::is_regular_file(path);
}

// What the frame loop wrote: the last path, how many frames, and whether every frame was written.
struct Frames {
    std::string written;
    int count = 0;
    bool complete = false;
};

Frames renderFrames(Api* api, const RenderSettings& settings, CompNode* comp,
                    const std::function<void()>& frameCompleted) {
    Frames result;
    // Read only now: the pre-render script may have changed the resolution.
    const num2<int> resolution = comp->getResolution();
    const num2<int> size{static_cast<int>(resolution.x * settings.resolutionScale),
                         static_cast<int>(resolution.y * settings.resolutionScale)};
    if (size.x < 1 || size.y < 1 || size.x > maxSide || size.y > maxSide) {
        spdlog::error("Nothing rendered: the output size {}x{} is outside 1 to {} pixels a side.", size.x,
                      size.y, maxSide);
        return result;
    }
    SurfaceProvider provider(settings.backend, resolution, settings.resolutionScale);
    const sk_sp<SkSurface> surface = provider.surface();
    if (!surface) {
        spdlog::error("Nothing rendered: no drawing surface could be made.");
        return result;
    }
    const std::string folder = settings.outputDirectory.value_or(paths::desktopDir());
    const std::string name = settings.fileName.value_or("render");
    const std::string extension = getExtensionForFormat(settings.format);
    const bool sequence = isImageSequenceFormat(settings.format);
    const bool svg = settings.format == "svg";
    auto outputPath = [&](std::optional<int> frame) {
        return parseRenderPath(api->scene(), comp, folder, name, settings.format, settings.padding,
                               settings.dynamicRendering, 1, settings.ensureUniqueNames, frame);
    };

    std::set<std::string> folders;
    std::unique_ptr<PixmapWriter> writer;
    if (!sequence) {
        const RenderPath path = outputPath(std::nullopt);
        if (!makeFolder(path.filePath, folders)) {
            return result;
        }
        result.written = fmt::format("{}/{}.{}", path.filePath, path.fileName, extension);
        writer = makeRenderWriter(settings, result.written, comp->getFPS(), size);
    } else {
        writer = makeRenderWriter(settings, {}, comp->getFPS(), size);
    }

    std::vector<uint32_t> pixels(size_t(size.x) * size_t(size.y));
    const SkPixmap pixmap(SkImageInfo::Make(size.x, size.y, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                          pixels.data(), size_t(size.x) * sizeof(uint32_t));
    result.complete = true;
    for (int frame = settings.startFrame; frame <= settings.endFrame; frame += settings.step) {
        if (api->activity() == Api::RenderStopRequested) {
            spdlog::error("Render stopped before frame {}.", frame);
            result.complete = false;
            break;
        }
        comp->setTime(frame);
        std::string framePath = result.written;
        if (sequence) {
            const RenderPath path =
                outputPath(settings.singleFrame ? std::nullopt : std::optional<int>(frame));
            if (!makeFolder(path.filePath, folders)) {
                result.complete = false;
                break;
            }
            framePath = fmt::format("{}/{}.{}", path.filePath, path.fileName, extension);
        }
        bool wrote = false;
        if (svg) {
            wrote = writeSVGFrame(comp, framePath, resolution, settings.resolutionScale);
        } else {
            wrote = renderFrame(comp, provider, *surface, pixmap, *writer, framePath);
        }
        if (!wrote) {
            spdlog::error("Could not write frame {} to {}.", frame, framePath);
            result.complete = false;
            break;
        }
        result.written = framePath;
        ++result.count;
        if (frameCompleted) {
            frameCompleted();
        }
    }
    // A one-file writer finishes its file here; a failure at the end still counts.
    const bool finishedWell = !writer || !writer->failed();
    writer.reset();
    result.complete = result.complete && finishedWell && result.count > 0;
    return result;
}

} // namespace

std::string render(Api* api, RenderSettings settings, std::function<void()> frameCompleted) {
    if (RenderScope::refuseNested()) {
        return {};
    }
    if (const std::string why = refusal(settings); !why.empty()) {
        spdlog::error("Nothing rendered: {}.", why);
        return {};
    }
    const auto started = std::chrono::steady_clock::now();
    Frames frames;
    {
        RenderScope scope(api, settings.composition);
        if (!settings.preRenderScript.empty() &&
            !runRenderScript(api, settings.preRenderScript, settings.renderQueueItem)) {
            spdlog::error("Nothing rendered: the pre-render script failed.");
            return {};
        }
        CompNode* comp = scope.composition();
        if (!comp) {
            spdlog::error("Nothing rendered: the pre-render script deleted the composition.");
            return {};
        }
        scope.muteSignals();
        frames = renderFrames(api, settings, comp, frameCompleted);
        scope.endFrames();
        // It runs after a failed frame too, to undo what the pre-render script set up.
        if (!settings.postRenderScript.empty() &&
            !runRenderScript(api, settings.postRenderScript, settings.renderQueueItem)) {
            spdlog::error("Render failed: the post-render script failed.");
            return {};
        }
    }
    if (!frames.complete) {
        return {};
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    spdlog::info("Rendered to: {}", frames.written);
    spdlog::info("Render time: {} seconds, average frame: {}", seconds, seconds / frames.count);
    return frames.written;
}

} // namespace orrery
