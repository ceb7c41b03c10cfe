#pragma once

#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SkBitmap;

namespace orrery::test {

// What ffprobe reports of the first video stream, frames counted by decoding.
struct StreamInfo {
    std::string codec;
    std::string profile;
    std::string codecTag;
    std::string pixelFormat;
    std::string frameRate;
    std::string colorSpace;
    std::string encoder;
    int width = 0;
    int height = 0;
    int frames = 0;
};
StreamInfo probe(const std::string& path);

// Presentation times in seconds of the decoded frames, in decoding order.
std::vector<double> frameTimes(const std::string& path);

// Every frame decoded to straight RGBA bytes (with `decoder` when it is not empty).
struct DecodedFrames {
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint8_t>> frames;
    const uint8_t* pixel(size_t frame, int x, int y) const {
        return frames[frame].data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
};
DecodedFrames decode(const std::string& path, const std::string& decoder = "");

// The standard output of a shell command.
std::string run(const std::string& command);

// A premultiplied bitmap filled with one unpremultiplied colour (r, g, b, a).
SkBitmap flatBitmap(int width, int height, int colorType, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace orrery::test
