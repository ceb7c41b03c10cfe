#include "applayer/render/RenderFormats.h"
#include "applayer/render/RenderItemFrames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RenderFormats, EachFormatHasItsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"png", "png"}, {"jpeg", "jpg"},    {"webp", "webp"},       {"svg", "svg"},
        {"gif", "gif"}, {"apng", "png"},    {"prores", "mov"},      {"webm", "webm"},
        {"mp4", "mp4"}, {"lottie", "json"}, {"spriteSheet", "png"}, {"", ""},
    };
    for (const auto& [format, extension] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(orrery::getExtensionForFormat(format), extension);
    }
}

TEST(RenderFormats, TimecodeCountsFrames) {
    struct Case {
        const char* timecode;
        double fps;
        double frames;
    };
    const Case cases[] = {
        {"12", 25, 12},
        {"1:00", 25, 25},
        {"1:02:03:04", 25, 4 + (3600 + 120 + 3) * 25.0},
        {"0:0:10:0", 29.97, 299.7},
        {"00:00:00:00", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timecode);
        EXPECT_DOUBLE_EQ(orrery::timecodeToFrames(c.timecode, c.fps), c.frames);
    }
    for (const char* bad : {"", "1:x", "1.5", "1::2", "1:2:3:4:5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(orrery::timecodeToFrames(bad, 25), std::invalid_argument);
    }
}

} // namespace
