#pragma once

#include <optional>
#include <string>
#include <vector>

namespace commands {

// The values of the "render" subcommand; a value not given keeps its default.
struct Render {
    int padding = 5;
    std::optional<int> frame;
    std::optional<int> startFrame;
    std::optional<int> endFrame;
    std::string name;
    std::string directory;
    std::string format = "png";
    int pngCompression = 0;
    int pngFilter = 1;
    int jpegQuality = 100;
    std::string proResCodec;
    std::string webmCodec;
    int mp4Quality = 2;
    double mp4Bitrate = 0.0;
    int step = 1;
    std::string backend = "gpu";
    double scale = 100.0;
    bool allRenderItems = false;
    std::string composition;
    std::string renderItem;
    std::string scene;
    std::vector<int> dynamicRange;
    // Asset id and new path or URL, pair after pair.
    std::vector<std::string> assetSwap;
    std::optional<int> dynamicCount;
    // Scripts stored in the scene may start processes, write files and open servers.
    bool trustSceneScripts = false;
};

} // namespace commands
