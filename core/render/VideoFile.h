#pragma once

#include "include/core/SkBitmap.h"

#include <string>
#include <utility>
#include <vector>

namespace orrery {

struct VideoMetadata {
    std::string formatName;
    std::string codecName;
    double frameRate = 0.0;
};

// Container, decoder and average frame rate of a file's best video stream; empty names and rate 0
// when there is none.
VideoMetadata findVideoMetadata(const std::string& path);

// The frame rate and every frame of a file; ProRes goes through the engine's own codec.
std::pair<double, std::vector<SkBitmap>> loadVideo(const std::string& path, bool allowH26x);

} // namespace orrery
