#include "applayer/render/Render.h"

#include "api/Api.h"
#include "api/Paths.h"
#include "applayer/render/RenderFormats.h"
#include "applayer/render/RenderFrame.h"
#include "applayer/render/RenderScope.h"
#include "applayer/render/RenderWriters.h"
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
    // Rendering without the scripts the scene asks for would write the wrong frames.
    if (!settings.preRenderScript.empty() || !settings.postRenderScript.empty()) {
        return "render scripts cannot run in this program yet";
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

} // namespace

std::string render(Api* api, RenderSettings settings, std::function<void()> frameCompleted) {
    if (RenderScope::active()) {
        spdlog::error("Render refused: a render is already running.");
        return {};
    }
    if (const std::string why = refusal(settings); !why.empty()) {
        spdlog::error("Nothing rendered: {}.", why);
        return {};
    }
    CompNode* comp = settings.composition;
    const num2<int> resolution = comp->getResolution();
    const num2<int> size{static_cast<int>(resolution.x * settings.resolutionScale),
                         static_cast<int>(resolution.y * settings.resolutionScale)};
    if (size.x < 1 || size.y < 1 || size.x > maxSide || size.y > maxSide) {
        spdlog::error("Nothing rendered: the output size {}x{} is outside 1 to {} pixels a side.", size.x,
                      size.y, maxSide);
        return {};
    }

    const auto started = std::chrono::steady_clock::now();
    std::string written;
    int frames = 0;
    bool complete = true;
    {
        RenderScope scope(api, comp);
        SurfaceProvider provider(settings.backend, resolution, settings.resolutionScale);
        const sk_sp<SkSurface> surface = provider.surface();
        if (!surface) {
            spdlog::error("Nothing rendered: no drawing surface could be made.");
            return {};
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
                return {};
            }
            written = fmt::format("{}/{}.{}", path.filePath, path.fileName, extension);
            writer = makeRenderWriter(settings, written, comp->getFPS(), size);
        } else {
            writer = makeRenderWriter(settings, {}, comp->getFPS(), size);
        }

        std::vector<uint32_t> pixels(size_t(size.x) * size_t(size.y));
        const SkPixmap pixmap(
            SkImageInfo::Make(size.x, size.y, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType), pixels.data(),
            size_t(size.x) * sizeof(uint32_t));
        for (int frame = settings.startFrame; frame <= settings.endFrame; frame += settings.step) {
            if (api->activity() == Api::RenderStopRequested) {
                spdlog::error("Render stopped before frame {}.", frame);
                complete = false;
                break;
            }
            comp->setTime(frame);
            std::string framePath = written;
            if (sequence) {
                const RenderPath path =
                    outputPath(settings.singleFrame ? std::nullopt : std::optional<int>(frame));
                if (!makeFolder(path.filePath, folders)) {
                    complete = false;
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
                complete = false;
                break;
            }
            written = framePath;
            ++frames;
            if (frameCompleted) {
                frameCompleted();
            }
        }
        // A one-file writer finishes its file here; a failure at the end still counts.
        const bool finishedWell = !writer || !writer->failed();
        writer.reset();
        complete = complete && finishedWell;
    }
    if (!complete || frames == 0) {
        return {};
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    spdlog::info("Rendered to: {}", written);
    spdlog::info("Render time: {} seconds, average frame: {}", seconds, seconds / frames);
    return written;
}

} // namespace orrery
