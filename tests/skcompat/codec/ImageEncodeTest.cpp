#include "tests/skcompat/codec/CodecTestSupport.h"
#include "tests/support/SkRef.h"
#include "tests/support/TempDir.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "include/encode/SkJpegEncoder.h"
#include "include/encode/SkPngEncoder.h"
#include "include/encode/SkWebpEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

// 24 x 16 unpremultiplied RGBA: smooth ramps with alpha falling to the right (or opaque).
SkBitmap ramp(bool opaque) {
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::Make(24, 16, kRGBA_8888_SkColorType,
                                         opaque ? kOpaque_SkAlphaType : kUnpremul_SkAlphaType));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = static_cast<uint8_t*>(bitmap.getAddr(x, y));
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 15);
            p[2] = static_cast<uint8_t>(200 - x * 3 - y * 2);
            p[3] = opaque ? 255 : static_cast<uint8_t>(255 - x * 10);
        }
    return bitmap;
}

DecodedPixels asPixels(const SkBitmap& bitmap) {
    DecodedPixels out{bitmap.width(), bitmap.height(), {}};
    out.rgba.resize(static_cast<size_t>(bitmap.width()) * bitmap.height() * 4);
    EXPECT_TRUE(bitmap.readPixels(
        SkImageInfo::Make(bitmap.width(), bitmap.height(), kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
        out.rgba.data(), static_cast<size_t>(bitmap.width()) * 4, 0, 0));
    return out;
}

// Encodes into a temporary file and decodes it with the reference, unpremultiplied.
DecodedPixels referenceDecode(const std::function<bool(SkWStream*)>& encode, const std::string& name) {
    // A folder of its own: suites of other checkouts may encode the same names at the same time.
    const orrery::test::TempDir folder;
    const std::filesystem::path file = folder.path() / name;
    {
        SkFILEWStream stream(file.c_str());
        EXPECT_TRUE(encode(&stream)) << name;
    }
    const json answers =
        skref(json::array({{{"op", "decode"}, {"file", file.string()}, {"alphaType", "unpremul"}}}));
    return answers.size() == 1 ? decodedFromReference(answers[0]) : DecodedPixels{};
}

TEST(ImageEncodeTest, PngStoresUnpremultipliedColour) {
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType));
    uint8_t* p = static_cast<uint8_t*>(bitmap.getAddr(0, 0));
    p[0] = 100, p[1] = 50, p[2] = 25, p[3] = 128;
    const DecodedPixels decoded = referenceDecode(
        [&](SkWStream* s) { return SkPngEncoder::Encode(s, bitmap.pixmap(), {}); }, "premul.png");
    ASSERT_EQ(decoded.width, 1);
    EXPECT_EQ(std::vector<uint8_t>(decoded.rgba.begin(), decoded.rgba.end()),
              (std::vector<uint8_t>{199, 100, 50, 128}));
}

TEST(ImageEncodeTest, LosslessFilesDecodeToTheirPixels) {
    struct Case {
        const char* name;
        SkBitmap bitmap;
        std::function<bool(SkWStream*, const SkPixmap&)> encode;
    };
    SkBitmap gray;
    gray.allocPixels(SkImageInfo::Make(7, 3, kGray_8_SkColorType, kOpaque_SkAlphaType));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            *gray.getAddr8(x, y) = static_cast<uint8_t>(x * 30 + y * 7);
    const auto png = [](SkPngEncoder::Options options) {
        return [options](SkWStream* s, const SkPixmap& p) { return SkPngEncoder::Encode(s, p, options); };
    };
    const auto lossless = [](SkWStream* s, const SkPixmap& p) {
        return SkWebpEncoder::Encode(s, p, {SkWebpEncoder::Compression::kLossless, 75});
    };
    const std::vector<Case> cases = {
        {"alpha.png", ramp(false), png({})},
        {"opaque.png", ramp(true), png({})},
        {"gray.png", gray, png({})},
        {"stored.png", ramp(false), png({SkPngEncoder::FilterFlag::kNone, 0})},
        {"paeth.png", ramp(false), png({SkPngEncoder::FilterFlag::kPaeth, 9})},
        {"alpha.webp", ramp(false), lossless},
        {"opaque.webp", ramp(true), lossless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPixels decoded =
            referenceDecode([&](SkWStream* s) { return c.encode(s, c.bitmap.pixmap()); }, c.name);
        EXPECT_EQ(largestDifference(decoded, asPixels(c.bitmap)), 0);
        SkDynamicMemoryWStream stream;
        ASSERT_TRUE(c.encode(&stream, c.bitmap.pixmap()));
        EXPECT_EQ(largestDifference(decodeWithSkCompat(stream.detachAsData(), kUnpremul_SkAlphaType),
                                    asPixels(c.bitmap)),
                  0);
    }
}

TEST(ImageEncodeTest, LossyFilesStayCloseToTheirPixels) {
    struct Case {
        const char* name;
        std::function<bool(SkWStream*, const SkPixmap&)> encode;
        int largest;
    };
    const auto jpeg = [](int quality, SkJpegEncoder::Downsample downsample) {
        return [=](SkWStream* s, const SkPixmap& p) {
            return SkJpegEncoder::Encode(s, p, {quality, downsample, SkJpegEncoder::AlphaOption::kIgnore});
        };
    };
    const std::vector<Case> cases = {
        {"q100-444.jpg", jpeg(100, SkJpegEncoder::Downsample::k444), 3},
        {"q90-420.jpg", jpeg(90, SkJpegEncoder::Downsample::k420), 16},
        {"lossy.webp", [](SkWStream* s, const SkPixmap& p) { return SkWebpEncoder::Encode(s, p, {}); }, 16},
    };
    const SkBitmap source = ramp(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPixels decoded =
            referenceDecode([&](SkWStream* s) { return c.encode(s, source.pixmap()); }, c.name);
        const int difference = largestDifference(decoded, asPixels(source));
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.largest);
    }
}

TEST(ImageEncodeTest, JpegAlphaIsIgnoredOrBlendedOnBlack) {
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::Make(16, 16, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType));
    bitmap.eraseColor(SkColorSetARGB(128, 240, 120, 60));
    for (const auto option :
         {SkJpegEncoder::AlphaOption::kIgnore, SkJpegEncoder::AlphaOption::kBlendOnBlack}) {
        SkDynamicMemoryWStream stream;
        ASSERT_TRUE(
            SkJpegEncoder::Encode(&stream, bitmap.pixmap(), {100, SkJpegEncoder::Downsample::k444, option}));
        const DecodedPixels decoded = decodeWithSkCompat(stream.detachAsData());
        ASSERT_EQ(decoded.width, 16);
        const int expectedRed = option == SkJpegEncoder::AlphaOption::kIgnore ? 240 : 120;
        EXPECT_NEAR(decoded.at(8, 8)[0], expectedRed, 2);
        EXPECT_EQ(decoded.at(8, 8)[3], 255);
    }
}

TEST(ImageEncodeTest, CompressionLevelsAndBadInput) {
    const SkBitmap source = ramp(false);
    SkDynamicMemoryWStream stored, packed;
    ASSERT_TRUE(SkPngEncoder::Encode(&stored, source.pixmap(), {SkPngEncoder::FilterFlag::kAll, 0}));
    ASSERT_TRUE(SkPngEncoder::Encode(&packed, source.pixmap(), {SkPngEncoder::FilterFlag::kAll, 9}));
    EXPECT_GT(stored.bytesWritten(), packed.bytesWritten());

    SkDynamicMemoryWStream stream;
    EXPECT_FALSE(SkPngEncoder::Encode(&stream, source.pixmap(), {SkPngEncoder::FilterFlag::kAll, 10}));
    EXPECT_FALSE(SkPngEncoder::Encode(&stream, SkPixmap(), {}));
    EXPECT_FALSE(SkJpegEncoder::Encode(&stream, SkPixmap(), {}));
    EXPECT_FALSE(SkWebpEncoder::Encode(&stream, SkPixmap(), {}));
    EXPECT_FALSE(SkPngEncoder::Encode(nullptr, source.pixmap(), {}));
}

} // namespace
} // namespace orrery::test
