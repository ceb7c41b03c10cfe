#include "core/scene/assets/ImageFileReader.h"

#include "tests/core/scene/assets/PictureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include "include/core/SkBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using orrery::test::dataPath;
using orrery::test::rgbaAt;
using orrery::test::TempDir;

namespace {

using ImageFileReaderTest = orrery::test::LogCaptureTest;

bool samePixels(const SkBitmap& a, const SkBitmap& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.colorType() != b.colorType())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.getAddr(0, y), b.getAddr(0, y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

TEST_F(ImageFileReaderTest, StoredAndCompressedPngGiveTheSamePixels) {
    SkBitmap stored, compressed;
    ASSERT_TRUE(readImageFile(dataPath("scene/assets/stored.png"), stored));
    ASSERT_TRUE(readImageFile(dataPath("scene/assets/compressed.png"), compressed));
    EXPECT_TRUE(samePixels(stored, compressed));
    EXPECT_EQ(rgbaAt(stored, 0, 0), (std::array<uint8_t, 4>{100, 50, 25, 128}));
    // Files the fast reader refuses are read by the general decoder.
    for (const char* name : {"storedSub.png", "storedRGB.png"}) {
        SCOPED_TRACE(name);
        SkBitmap other;
        ASSERT_TRUE(readImageFile(dataPath(std::string("scene/assets/") + name), other));
        EXPECT_EQ(rgbaAt(other, 1, 0), (std::array<uint8_t, 4>{10, 20, 30, 255}));
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ImageFileReaderTest, OpenExrBecomesEightBitSrgb) {
    SkBitmap picture;
    ASSERT_TRUE(readImageFile(dataPath("scene/assets/pixels.exr"), picture));
    EXPECT_EQ(picture.width(), 4);
    EXPECT_EQ(rgbaAt(picture, 1, 0), (std::array<uint8_t, 4>{10, 20, 30, 255}));

    // FFmpeg cannot read channel layers; the OpenEXR loader's linear floats (0.25, 0.5, 0.75) are
    // drawn through the sRGB curve.
    SkBitmap layered;
    ASSERT_TRUE(readImageFile(dataPath("render/exr/layered.exr"), layered));
    EXPECT_EQ(layered.width(), 3);
    const std::array<uint8_t, 4> pixel = rgbaAt(layered, 0, 0);
    EXPECT_NEAR(pixel[0], 137, 1);
    EXPECT_NEAR(pixel[1], 188, 1);
    EXPECT_NEAR(pixel[2], 225, 1);
    EXPECT_EQ(pixel[3], 255);
    EXPECT_EQ(rgbaAt(layered, 1, 0)[0], 255);
}

TEST_F(ImageFileReaderTest, FilesWithoutAPictureAreRefused) {
    TempDir dir;
    const std::string capitals = dir.file("pixels.EXR");
    fs::copy_file(dataPath("scene/assets/pixels.exr"), capitals);
    const std::string text = dir.file("notes.png");
    orrery::test::writeFile(text, "not a picture");
    const std::string missing = dir.file("missing.jpg");

    SkBitmap bitmap;
    // An OpenEXR file named in capitals goes to skia's decoders, which do not read OpenEXR.
    EXPECT_FALSE(readImageFile(capitals, bitmap));
    EXPECT_FALSE(readImageFile(text, bitmap));
    EXPECT_TRUE(log.texts().empty());

    EXPECT_FALSE(readImageFile(missing, bitmap));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Resource \"" + missing + "\" not found.\n"});
    log.clear();
    EXPECT_FALSE(readImageFile(dataPath("render/exr/no_green.exr"), bitmap));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"G channel not found"});
    EXPECT_EQ(log.lines().front().level, spdlog::level::debug);
}

} // namespace
