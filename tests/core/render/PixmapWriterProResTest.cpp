#include "core/render/PixmapWriterProRes.h"

#include "include/core/SkBitmap.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using orrery::test::decode;
using orrery::test::flatBitmap;
using orrery::test::probe;
using orrery::test::TempDir;

TEST(PixmapWriterProRes, ProfilesFollowTheCodecIndex) {
    struct Case {
        std::optional<int> index;
        const char* tag;
        const char* profile;
        const char* encoder;
        const char* pixelFormat;
    };
    const Case cases[] = {
        {std::nullopt, "apcn", "Standard", "Apple ProRes 422", "yuv422p10le"},
        {0, "apch", "HQ", "Apple ProRes 422 HQ", "yuv422p10le"},
        {1, "apcn", "Standard", "Apple ProRes 422", "yuv422p10le"},
        {2, "apcs", "LT", "Apple ProRes 422 LT", "yuv422p10le"},
        {3, "apco", "Proxy", "Apple ProRes 422 Proxy", "yuv422p10le"},
        {4, "ap4h", "4444", "Apple ProRes 4444", "yuva444p12le"},
        {5, "ap4x", "XQ", "Apple ProRes 4444 XQ", "yuva444p12le"},
        {9, "apcn", "Standard", "Apple ProRes 422", "yuv422p10le"},
        {-1, "apcn", "Standard", "Apple ProRes 422", "yuv422p10le"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index ? *c.index : -100);
        TempDir dir;
        const std::string path = dir.file("movie.mov");
        const bool alpha = std::string(c.pixelFormat) == "yuva444p12le";
        {
            PixmapWriterProRes writer(path, 30, {64, 48});
            if (c.index) {
                writer.setCodec(*c.index);
            }
            for (int i = 0; i < 4; ++i) {
                writer.write(
                    flatBitmap(64, 48, kN32_SkColorType, 40 * i, 100, 200, alpha ? 160 : 255).pixmap());
            }
            EXPECT_FALSE(writer.failed());
        }
        const auto info = probe(path);
        EXPECT_EQ(info.codec, "prores");
        EXPECT_EQ(info.codecTag, c.tag);
        EXPECT_EQ(info.profile, c.profile);
        EXPECT_EQ(info.encoder, c.encoder);
        EXPECT_EQ(info.pixelFormat, c.pixelFormat);
        EXPECT_EQ(info.colorSpace, "bt709");
        EXPECT_EQ(info.width, 64);
        EXPECT_EQ(info.height, 48);
        EXPECT_EQ(info.frames, 4);
        EXPECT_EQ(info.frameRate, "30/1");
        const auto decoded = decode(path);
        ASSERT_EQ(decoded.frames.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const uint8_t* p = decoded.pixel(i, 32, 24);
            const int expected[4] = {40 * static_cast<int>(i), 100, 200, alpha ? 160 : 255};
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(p[k], expected[k], 4) << "frame " << i << " channel " << k;
            }
        }
    }
}

TEST(PixmapWriterProRes, ConvertsWithBt709) {
    TempDir dir;
    const std::string path = dir.file("red.mov");
    {
        PixmapWriterProRes writer(path, 0, {16, 16});
        writer.write(flatBitmap(16, 16, kN32_SkColorType, 255, 0, 0, 255).pixmap());
    }
    EXPECT_EQ(probe(path).frameRate, "60/1");
    { PixmapWriterProRes unused(dir.file("unused.mov"), 25, {16, 16}); }
    EXPECT_FALSE(std::filesystem::exists(dir.file("unused.mov")));
    // BT.709 red has luma 63 in limited range; BT.601's would be 81.
    const std::string luma =
        orrery::test::run("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt yuv422p -");
    ASSERT_EQ(luma.size(), 512u);
    EXPECT_NEAR(static_cast<uint8_t>(luma[100]), 63, 1);
}

TEST(PixmapWriterProRes, RefusesFramesThatDoNotFit) {
    orrery::test::LogCapture log;
    TempDir dir;
    const std::string path = dir.file("small.mov");
    {
        PixmapWriterProRes writer(path, 25, {32, 32});
        writer.write(flatBitmap(8, 8, kN32_SkColorType, 255, 0, 0, 255).pixmap());
        EXPECT_TRUE(writer.failed());
        writer.write(flatBitmap(32, 32, kN32_SkColorType, 255, 0, 0, 255).pixmap());
    }
    size_t errors = 0;
    for (const auto& line : log.lines()) {
        errors += line.level == spdlog::level::err;
    }
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(probe(path).frames, 1);
}

} // namespace
