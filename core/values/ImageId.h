#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The identity of one image of an image or video asset, and its key in the image cache.
struct ImageId {
    ImageId() = default;
    // The cache key is the path, followed by the frame index for a video frame.
    ImageId(std::string path, std::optional<uint64_t> frameIndex, bool video, int64_t timeStamp);

    std::string path;
    std::optional<uint64_t> frameIndex;
    bool video = false;
    // Microseconds.
    int64_t timeStamp = 0;
    bool lastFrame = false;
    std::string cacheKey;
};
