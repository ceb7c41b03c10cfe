#include "core/render/ExrLoader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::dataPath;

// The fixtures hold, per channel, its base (R .25, G .5, B .75, A .5, single channel .125) plus
// x + 10 y; multi-part files add 100 per part.
float coded(float base, int x, int y) {
    return base + static_cast<float>(x) + 10.0f * static_cast<float>(y);
}

TEST(ExrLoader, ChannelsBecomeRgba) {
    struct Case {
        const char* file;
        int width, height;
        float r, g, b, a; // bases; a negative alpha base means alpha 1 everywhere
    };
    const Case cases[] = {
        {"grey.exr", 3, 2, 0.125f, 0.125f, 0.125f, 0.125f},
        {"rgb_half.exr", 3, 2, 0.25f, 0.5f, 0.75f, -1.0f},
        {"abgr.exr", 3, 2, 0.25f, 0.5f, 0.75f, 0.5f},
        {"layered.exr", 3, 2, 0.25f, 0.5f, 0.75f, -1.0f},
        {"tiled.exr", 3, 3, 0.25f, 0.5f, 0.75f, 0.5f},
        {"multipart.exr", 2, 2, 0.25f, 0.5f, 0.75f, -1.0f},
        // Part types that contradict or are unknown aborted the process while tinyexr kept its
        // asserts; without them the scan lines load.
        {"unknown_type.exr", 2, 2, 0.25f, 0.5f, 0.75f, -1.0f},
        {"tiled_type_without_tiles.exr", 2, 2, 0.25f, 0.5f, 0.75f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<float> rgba;
        int width = 0;
        int height = 0;
        ASSERT_EQ(orrery::loadAnyEXR(rgba, width, height, dataPath(std::string("render/exr/") + c.file)),
                  std::nullopt);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(width * height * 4));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
                EXPECT_FLOAT_EQ(p[0], coded(c.r, x, y)) << x << "," << y;
                EXPECT_FLOAT_EQ(p[1], coded(c.g, x, y)) << x << "," << y;
                EXPECT_FLOAT_EQ(p[2], coded(c.b, x, y)) << x << "," << y;
                EXPECT_FLOAT_EQ(p[3], c.a < 0 ? 1.0f : coded(c.a, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(ExrLoader, FailuresReturnTheirText) {
    struct Case {
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        {"r_fifth.exr", "R channel not found"},
        {"no_green.exr", "G channel not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<float> rgba;
        int width = 0;
        int height = 0;
        const auto error =
            orrery::loadAnyEXR(rgba, width, height, dataPath(std::string("render/exr/") + c.file));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ExrLoader, TruncatedFilesFailWithTinyexrText) {
    for (const char* file : {"abgr_truncated.exr", "multipart_truncated.exr"}) {
        SCOPED_TRACE(file);
        std::vector<float> rgba;
        int width = 0;
        int height = 0;
        const auto error =
            orrery::loadAnyEXR(rgba, width, height, dataPath(std::string("render/exr/") + file));
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->empty());
    }
}

TEST(ExrLoader, ReportsFilesThatAreNoExr) {
    for (const std::string file : {"render/exr/not_exr.exr", "render/exr/missing.exr"}) {
        SCOPED_TRACE(file);
        orrery::test::LogCapture log;
        std::vector<float> rgba;
        int width = 0;
        int height = 0;
        EXPECT_EQ(orrery::loadAnyEXR(rgba, width, height, dataPath(file)), std::string());
        EXPECT_TRUE(log.contains(spdlog::level::err, "Invalid EXR file: " + dataPath(file)));
    }
}

} // namespace
