#include "core/render/PixmapWriterJPEG.h"
#include "core/render/PixmapWriterPNG.h"
#include "core/render/PixmapWriterWebP.h"

#include "include/core/SkBitmap.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using orrery::test::decode;
using orrery::test::flatBitmap;
using orrery::test::probe;
using orrery::test::TempDir;

TEST(ImageWriters, EachFrameBecomesTheNamedFile) {
    struct Format {
        const char* name;
        std::function<std::unique_ptr<PixmapWriter>()> make;
        const char* extension;
        const char* codec;
        int tolerance;
        bool alpha;
    };
    const Format formats[] = {
        {"PNG", [] { return std::make_unique<PixmapWriterPNG>(); }, "png", "png", 0, true},
        {"JPEG", [] { return std::make_unique<PixmapWriterJPEG>(); }, "jpeg", "mjpeg", 4, false},
        {"WebP", [] { return std::make_unique<PixmapWriterWebP>(); }, "webp", "webp", 0, true},
    };
    for (const Format& format : formats) {
        for (const int colorType : {kRGBA_8888_SkColorType, kBGRA_8888_SkColorType}) {
            SCOPED_TRACE(std::string(format.name) +
                         (colorType == kRGBA_8888_SkColorType ? " RGBA" : " BGRA"));
            TempDir dir;
            auto writer = format.make();
            const int alpha = format.alpha ? 128 : 255;
            for (int i = 0; i < 3; ++i) {
                writer->setFramePath(dir.file("frame." + std::to_string(i) + "." + format.extension));
                writer->write(flatBitmap(40, 30, colorType, 200 - 50 * i, 40 * i, 100, alpha).pixmap());
            }
            EXPECT_FALSE(writer->failed());
            for (int i = 0; i < 3; ++i) {
                const std::string path = dir.file("frame." + std::to_string(i) + "." + format.extension);
                EXPECT_EQ(probe(path).codec, format.codec);
                const auto decoded = decode(path);
                ASSERT_EQ(decoded.width, 40);
                ASSERT_EQ(decoded.height, 30);
                ASSERT_EQ(decoded.frames.size(), 1u);
                const uint8_t* p = decoded.pixel(0, 20, 15);
                const int expected[4] = {200 - 50 * i, 40 * i, 100, alpha};
                for (int k = 0; k < 4; ++k) {
                    // Straight alpha: premultiplying loses up to one step of 255 / 128 per channel.
                    EXPECT_NEAR(p[k], expected[k], format.tolerance + (format.alpha ? 1 : 0))
                        << "frame " << i << " channel " << k;
                }
            }
        }
    }
}

TEST(ImageWriters, FramesWithoutAWritableNameAreReported) {
    TempDir dir;
    const SkBitmap frame = flatBitmap(4, 4, kN32_SkColorType, 255, 0, 0, 255);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"", "Frame writer: a frame came without a file name."},
        {dir.file("no-folder/x.png"), "Frame writer: could not write " + dir.file("no-folder/x.png") + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        orrery::test::LogCapture log;
        PixmapWriterPNG writer;
        writer.setFramePath(c.path);
        writer.write(frame.pixmap());
        EXPECT_TRUE(writer.failed());
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("")));
}

} // namespace
