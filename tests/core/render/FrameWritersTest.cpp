#include "core/render/PixmapWriterAPNG.h"
#include "core/render/PixmapWriterGIF.h"
#include "core/render/PixmapWriterMP4.h"
#include "core/render/PixmapWriterWebM.h"

#include "include/core/SkBitmap.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using orrery::test::decode;
using orrery::test::flatBitmap;
using orrery::test::probe;
using orrery::test::TempDir;

struct Rgba {
    int r, g, b, a;
};

// Frame i of a test movie is one flat colour that tells it apart from the others.
Rgba frameColour(int i) {
    return {20 + 20 * i, 200 - 15 * i, 60 + 50 * (i % 3), 255};
}

using MakeWriter = std::function<std::unique_ptr<PixmapWriter>(const std::string&, double, num2<int>)>;

struct Format {
    const char* name;
    const char* file;
    MakeWriter make;
    const char* codec;
    const char* decoder; // the decoder that keeps alpha, when the stream has one
    int tolerance;       // per channel in flat areas; GIF compares frame means
    bool alpha;
};

const Format kFormats[] = {
    {"VP9", "movie.webm",
     [](const std::string& p, double fps, num2<int> s) {
         return std::make_unique<PixmapWriterWebM>(p, fps, s, PixmapWriterWebM::VP9, 0);
     },
     "vp9", "libvpx-vp9", 4, true},
    {"VP8", "movie.webm",
     [](const std::string& p, double fps, num2<int> s) {
         return std::make_unique<PixmapWriterWebM>(p, fps, s, PixmapWriterWebM::VP8, 2000000);
     },
     "vp8", "libvpx", 4, true},
    {"MP4", "movie.mp4",
     [](const std::string& p, double fps, num2<int> s) {
         return std::make_unique<PixmapWriterMP4>(p, fps, s, 0);
     },
     "h264", "", 4, false},
    {"APNG", "movie.png",
     [](const std::string& p, double fps, num2<int> s) {
         return std::make_unique<PixmapWriterAPNG>(p, fps, s, true);
     },
     "apng", "", 0, true},
    {"GIF", "movie.gif",
     [](const std::string& p, double fps, num2<int> s) {
         return std::make_unique<PixmapWriterGIF>(p, fps, s);
     },
     "gif", "", 6, false},
};

double channelMean(const orrery::test::DecodedFrames& decoded, size_t frame, int channel) {
    double sum = 0;
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x) {
            sum += decoded.pixel(frame, x, y)[channel];
        }
    }
    return sum / (decoded.width * decoded.height);
}

TEST(FrameWriters, WrittenMoviesDecodeBack) {
    for (const Format& format : kFormats) {
        for (const int colorType : {kRGBA_8888_SkColorType, kBGRA_8888_SkColorType}) {
            SCOPED_TRACE(std::string(format.name) +
                         (colorType == kRGBA_8888_SkColorType ? " RGBA" : " BGRA"));
            TempDir dir;
            const std::string path = dir.file(format.file);
            {
                auto writer = format.make(path, 25, {64, 48});
                for (int i = 0; i < 10; ++i) {
                    const Rgba c = frameColour(i);
                    const SkBitmap frame = flatBitmap(64, 48, colorType, c.r, c.g, c.b, c.a);
                    writer->setFramePath(dir.file("ignored"));
                    writer->write(frame.pixmap());
                }
                EXPECT_FALSE(writer->failed());
            }
            const auto info = probe(path);
            EXPECT_EQ(info.codec, format.codec);
            EXPECT_EQ(info.width, 64);
            EXPECT_EQ(info.height, 48);
            EXPECT_EQ(info.frames, 10);
            const auto decoded = decode(path, format.decoder);
            ASSERT_EQ(decoded.frames.size(), 10u);
            for (int i = 0; i < 10; ++i) {
                const Rgba c = frameColour(i);
                const int expected[4] = {c.r, c.g, c.b, c.a};
                for (int k = 0; k < 4; ++k) {
                    const double got = std::string(format.codec) == "gif" ? channelMean(decoded, i, k)
                                                                          : decoded.pixel(i, 32, 24)[k];
                    EXPECT_NEAR(got, expected[k], format.tolerance) << "frame " << i << " channel " << k;
                }
            }
        }
    }
}

TEST(FrameWriters, AlphaIsWrittenStraight) {
    for (const Format& format : kFormats) {
        if (!format.alpha) {
            continue;
        }
        SCOPED_TRACE(format.name);
        TempDir dir;
        const std::string path = dir.file(format.file);
        {
            auto writer = format.make(path, 25, {64, 48});
            for (int i = 0; i < 3; ++i) {
                // Premultiplied, this is (100, 0, 50, 128): without unpremultiplying it would darken.
                writer->write(flatBitmap(64, 48, kN32_SkColorType, 200, 0, 100, 128).pixmap());
            }
        }
        const auto decoded = decode(path, format.decoder);
        ASSERT_FALSE(decoded.frames.empty());
        const uint8_t* p = decoded.pixel(0, 32, 24);
        const int expected[4] = {200, 0, 100, 128};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(p[k], expected[k], std::max(format.tolerance, 2)) << "channel " << k;
        }
    }
}

TEST(FrameWriters, NoFileWithoutFrames) {
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        TempDir dir;
        const std::string path = dir.file(format.file);
        {
            auto writer = format.make(path, 25, {64, 48});
            EXPECT_FALSE(writer->failed());
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The "plays" count of an animated PNG's acTL chunk: 0 repeats for ever.
uint32_t apngPlays(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = bytes.find("acTL");
    if (at == std::string::npos || at + 12 > bytes.size()) {
        return 99;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at + 8);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

TEST(FrameWriters, AnimatedPngPlaysOnceOrForEver) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        TempDir dir;
        const std::string path = dir.file("loop.png");
        {
            PixmapWriterAPNG writer(path, 10, {8, 8}, loop);
            writer.write(flatBitmap(8, 8, kN32_SkColorType, 255, 0, 0, 255).pixmap());
            writer.write(flatBitmap(8, 8, kN32_SkColorType, 0, 255, 0, 255).pixmap());
        }
        EXPECT_EQ(apngPlays(path), loop ? 0u : 1u);
    }
}

TEST(FrameWriters, OddSizesArePaddedForH264) {
    TempDir dir;
    const std::string path = dir.file("odd.mp4");
    {
        PixmapWriterMP4 writer(path, 25, {63, 47}, 0);
        SkBitmap frame = flatBitmap(63, 47, kN32_SkColorType, 0, 0, 255, 255);
        // A red bottom-right corner must reach into the padding rather than leave it black.
        for (int y = 32; y < 47; ++y) {
            for (int x = 40; x < 63; ++x) {
                *frame.pixmap().writable_addr32(x, y) = SkPreMultiplyARGB(255, 255, 0, 0);
            }
        }
        writer.write(frame.pixmap());
        EXPECT_FALSE(writer.failed());
    }
    const auto decoded = decode(path);
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    ASSERT_EQ(decoded.frames.size(), 1u);
    for (const auto [x, y] : {std::pair{63, 40}, std::pair{50, 47}, std::pair{63, 47}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_NEAR(decoded.pixel(0, x, y)[0], 255, 6);
        EXPECT_NEAR(decoded.pixel(0, x, y)[2], 0, 6);
    }
    EXPECT_NEAR(decoded.pixel(0, 20, 20)[2], 255, 6);
}

TEST(FrameWriters, FramesCountInTheFrameRate) {
    struct Case {
        double fps;
        const char* rate;
    };
    for (const Case c : {Case{25, "25/1"}, Case{0, "60/1"}}) {
        SCOPED_TRACE(c.rate);
        TempDir dir;
        const std::string path = dir.file("rate.mp4");
        {
            PixmapWriterMP4 writer(path, c.fps, {32, 32}, 0);
            for (int i = 0; i < 5; ++i) {
                writer.write(flatBitmap(32, 32, kN32_SkColorType, 10 * i, 0, 0, 255).pixmap());
            }
        }
        EXPECT_EQ(probe(path).frameRate, c.rate);
        const double step = 1.0 / (c.fps == 0 ? 60 : c.fps);
        const auto times = orrery::test::frameTimes(path);
        ASSERT_EQ(times.size(), 5u);
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i] - times[0], static_cast<double>(i) * step, 1e-3);
        }
    }
}

TEST(FrameWriters, FramesThatDoNotFitAreRefusedAndReported) {
    orrery::test::LogCapture log;
    TempDir dir;
    const std::string path = dir.file("mixed.mp4");
    {
        PixmapWriterMP4 writer(path, 25, {64, 48}, 0);
        writer.write(flatBitmap(64, 48, kRGBA_8888_SkColorType, 255, 0, 0, 255).pixmap());
        EXPECT_FALSE(writer.failed());
        writer.write(flatBitmap(16, 8, kRGBA_8888_SkColorType, 255, 0, 0, 255).pixmap());
        EXPECT_TRUE(writer.failed());
        writer.write(flatBitmap(64, 48, kBGRA_8888_SkColorType, 255, 0, 0, 255).pixmap());
        writer.write(SkPixmap());
        writer.write(flatBitmap(64, 48, kRGBA_8888_SkColorType, 0, 255, 0, 255).pixmap());
    }
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Frame writer: " + path + " takes 64x48 frames of 8-bit RGBA or BGRA, not this 16x8 frame.",
                  "Frame writer: " + path + " takes frames of one colour type; this frame changed it.",
                  "Frame writer: " + path + " takes 64x48 frames of 8-bit RGBA or BGRA, not this 0x0 frame.",
              }));
    EXPECT_EQ(probe(path).frames, 2);
}

TEST(FrameWriters, OutputThatCannotBeOpenedIsReported) {
    orrery::test::LogCapture log;
    TempDir dir;
    const std::string path = dir.file("missing-folder/movie.webm");
    PixmapWriterWebM writer(path, 25, {16, 16}, PixmapWriterWebM::VP9, 0);
    writer.write(flatBitmap(16, 16, kN32_SkColorType, 255, 0, 0, 255).pixmap());
    writer.write(flatBitmap(16, 16, kN32_SkColorType, 255, 0, 0, 255).pixmap());
    EXPECT_TRUE(writer.failed());
    EXPECT_TRUE(log.contains(spdlog::level::err, "Error: No such file or directory"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
