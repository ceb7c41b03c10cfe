#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The identity of one encoded picture of an image or video asset, and its key in the image cache.
struct ImageId {
    ImageId() = default;
    // The key is the path, followed by the index for a frame of a video.
    ImageId(std::string path, std::optional<uint64_t> index, bool isVideo, int64_t timestamp);

    std::string path;
    // The picture's number within its sequence or video.
    std::optional<uint64_t> index;
    // Set on the cache's copy when the picture must be decoded again.
    bool stale = false;
    bool isVideo = false;
    // Presentation time of a video frame, in microseconds.
    int64_t timestamp = 0;
    std::string key;
    bool lastFrame = false;
};
