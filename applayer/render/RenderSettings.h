#pragma once

#include <optional>
#include <string>

class CompNode;

namespace orrery {

// The settings of one render, built with defaults and passed by value. A render-queue item's
// "usePlaybackStep", "renderQuality", "respectViewportFiltering" and metadata are not read into them, and
// dynamic rendering is refused.
struct RenderSettings {
    // "render" when absent.
    std::optional<std::string> fileName;
    // The desktop folder when absent.
    std::optional<std::string> outputDirectory;
    // Nothing is rendered when null.
    CompNode* composition = nullptr;
    // Width of the frame number.
    int padding = 5;
    int startFrame = 0;
    int endFrame = 0;
    // One still without a frame number in the file name.
    bool singleFrame = false;
    // A step below 1 never advances, so it is refused.
    int step = 1;
    // 1.0 is the composition's own resolution.
    double resolutionScale = 1.0;
    // png, jpeg, webp, svg, gif, apng, prores, webm or mp4.
    std::string format = "png";
    // 1 the GPU, 0 the CPU.
    int backend = 1;
    int pngCompression = 6;
    int pngFilter = 1;
    int jpegQuality = 100;
    // 0 422HQ, 1 422, 2 422LT, 3 422Proxy, 4 4444, 5 4444XQ.
    int proResCodec = 1;
    // 0 VP9, 1 VP8.
    int webmCodec = 1;
    // 0 to 3; 4 takes the explicit bitrate.
    int videoQuality = 2;
    // Megabits per second.
    double bitrate = 0.0;
    bool dynamicRendering = false;
    int dynamicCount = 0;
    int dynamicRangeStart = 0;
    int dynamicRangeEnd = 0;
    // Draw only the layers soloed in the composition viewport.
    bool useViewportSolo = false;
    // Handed to the SVG writer.
    bool skipCompositions = false;
    // Adds the dynamic index to folder and name when the templates lack it.
    bool ensureUniqueNames = false;
    // Scripts stored in the scene: one runs once the render is prepared, before the first frame, the
    // other after the last frame, once the time is back. A script that fails fails the render.
    std::string preRenderScript;
    std::string postRenderScript;
    // The id of the render-queue item the render is for, empty for none; its scripts see it as
    // render.renderQueueItem.
    std::string renderQueueItem;
};

} // namespace orrery
