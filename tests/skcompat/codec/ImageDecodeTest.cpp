#include "tests/skcompat/codec/CodecTestSupport.h"
#include "tests/support/SkRef.h"
#include "tests/support/TestData.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageGenerator.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "include/core/SkSurface.h"
#include "include/encode/SkJpegEncoder.h"
#include "include/encode/SkPngEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

sk_sp<SkData> fixture(const std::string& name) {
    sk_sp<SkData> data = SkData::MakeFromFileName(dataPath("codec/" + name).c_str());
    EXPECT_TRUE(data) << name;
    return data;
}

struct Fixture {
    const char* name;
    SkColorType colorType;
    bool opaque;
    // Lossy formats decode through another build of the same library.
    int tolerance;
};

const Fixture kFixtures[] = {
    {"rgba.png", kN32_SkColorType, false, 1},
    {"gray.png", kGray_8_SkColorType, true, 0},
    {"gray-alpha.png", kN32_SkColorType, false, 1},
    {"palette-trns.png", kN32_SkColorType, false, 1},
    {"rgb16.png", kN32_SkColorType, true, 1},
    {"interlaced.png", kN32_SkColorType, false, 1},
    {"gamma-linear.png", kN32_SkColorType, true, 0},
    {"icc-linear.png", kN32_SkColorType, true, 0},
    {"baseline.jpg", kN32_SkColorType, true, 2},
    {"lossy.webp", kN32_SkColorType, true, 2},
    {"lossless-alpha.webp", kN32_SkColorType, false, 1},
    {"animated.webp", kN32_SkColorType, false, 1},
    {"still.gif", kN32_SkColorType, true, 0},
    {"interlaced.gif", kN32_SkColorType, true, 0},
    {"transparent-offset.gif", kN32_SkColorType, false, 0},
    {"animated.gif", kN32_SkColorType, true, 0},
    {"rgb24.bmp", kN32_SkColorType, true, 0},
    {"palette8.bmp", kN32_SkColorType, true, 0},
    {"rle4.bmp", kN32_SkColorType, false, 0},
    {"rgb565.bmp", kN32_SkColorType, true, 1},
    {"bitfields32-topdown.bmp", kN32_SkColorType, false, 1},
    {"masked.ico", kN32_SkColorType, false, 0},
    {"two-sizes.ico", kN32_SkColorType, false, 1},
};

TEST(ImageDecodeTest, EveryFormatDecodesAsTheReferenceDoes) {
    json queries = json::array();
    for (const Fixture& f : kFixtures)
        queries.push_back({{"op", "decode"}, {"file", dataPath(std::string("codec/") + f.name)}});
    const json answers = skref(queries);
    ASSERT_EQ(answers.size(), std::size(kFixtures));
    for (size_t i = 0; i < std::size(kFixtures); ++i) {
        const Fixture& f = kFixtures[i];
        SCOPED_TRACE(f.name);
        sk_sp<SkData> data = fixture(f.name);
        std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(data);
        ASSERT_TRUE(generator);
        EXPECT_EQ(generator->getInfo().colorType(), f.colorType);
        EXPECT_EQ(generator->getInfo().alphaType(), f.opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
        EXPECT_EQ(generator->refEncodedData(), data);
        const DecodedPixels reference = decodedFromReference(answers[i]);
        ASSERT_GT(reference.width, 0) << answers[i].dump();
        EXPECT_EQ(generator->getInfo().width(), reference.width);
        EXPECT_EQ(generator->getInfo().height(), reference.height);
        const int difference = largestDifference(decodeWithSkCompat(data), reference);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, f.tolerance);
    }
}

TEST(ImageDecodeTest, ColourSpacesAreReadFromTheFile) {
    struct Case {
        const char* name;
        bool srgb;
        bool closeToSRGB;
        bool linear;
    };
    const Case cases[] = {
        {"rgba.png", true, true, false},          // untagged
        {"gamma-22.png", false, true, false},     // gAMA 1/2.2
        {"gamma-linear.png", false, false, true}, // gAMA 1
        {"wide-gamut.png", false, true, false},   // gAMA with other primaries
        {"icc-linear.png", false, false, true},   // ICC profile with linear curves
        {"baseline.jpg", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(fixture(c.name));
        ASSERT_TRUE(generator);
        SkColorSpace* space = generator->getInfo().colorSpace();
        ASSERT_TRUE(space);
        EXPECT_EQ(space->isSRGB(), c.srgb);
        EXPECT_EQ(space->gammaCloseToSRGB(), c.closeToSRGB);
        EXPECT_EQ(space->gammaIsLinear(), c.linear);
    }
    // The same primaries with another curve are one gamut under two transfer functions.
    std::unique_ptr<SkImageGenerator> wide = SkImageGenerator::MakeFromEncoded(fixture("wide-gamut.png"));
    std::unique_ptr<SkImageGenerator> gamma = SkImageGenerator::MakeFromEncoded(fixture("gamma-22.png"));
    EXPECT_FALSE(SkColorSpace::Equals(wide->getInfo().colorSpace(), gamma->getInfo().colorSpace()));
    EXPECT_TRUE(SkColorSpace::Equals(gamma->getInfo().colorSpace()->makeSRGBGamma().get(),
                                     SkColorSpace::MakeSRGB().get()));
}

// Damaged and cut-off files of every format: nothing may read or write out of bounds (the sanitizers
// watch), and a file cut inside its pixels decodes the rows it still holds, the rest transparent.
TEST(ImageDecodeTest, TruncatedAndCorruptFilesDecodeWhatTheyHold) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        sk_sp<SkData> data = fixture(f.name);
        const DecodedPixels full = decodeWithSkCompat(data);
        ASSERT_GT(full.width, 0);
        for (size_t length = 0; length < data->size(); length += 1 + data->size() / 40) {
            SCOPED_TRACE(length);
            const DecodedPixels cut = decodeWithSkCompat(SkData::MakeWithCopy(data->data(), length));
            // A cut icon may leave only a smaller image whole.
            if (cut.width == 0 ||
                (std::string(f.name).find(".ico") != std::string::npos && cut.width != full.width))
                continue;
            ASSERT_EQ(cut.width, full.width);
            ASSERT_EQ(cut.height, full.height);
            // Each pixel is what the whole file gives, or transparent, or (interlaced and lossy
            // files, which fill in over several passes) anything.
            const bool passes = std::string(f.name).find("interlaced") != std::string::npos ||
                                std::string(f.name).find("jpg") != std::string::npos ||
                                std::string(f.name).find("webp") != std::string::npos;
            if (passes)
                continue;
            for (int y = 0; y < full.height; ++y)
                for (int x = 0; x < full.width; ++x) {
                    const bool same = std::equal(full.at(x, y), full.at(x, y) + 4, cut.at(x, y));
                    const bool empty = cut.at(x, y)[3] == 0 && cut.at(x, y)[0] == 0;
                    ASSERT_TRUE(same || empty) << "pixel " << x << "," << y;
                }
        }
        for (size_t at = 0; at < data->size(); at += 1 + data->size() / 60) {
            std::vector<uint8_t> bytes(data->bytes(), data->bytes() + data->size());
            bytes[at] ^= 0x5a;
            bytes[(at * 7 + 3) % bytes.size()] = 0xff;
            (void)decodeWithSkCompat(SkData::MakeWithCopy(bytes.data(), bytes.size()));
        }
    }
}

// A baseline JPEG cut part way shows its first rows and leaves the rest transparent.
TEST(ImageDecodeTest, TruncatedJpegKeepsItsFirstRows) {
    // Noise, so the cut falls in the pixel data rather than the tables.
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::MakeN32Premul(64, 64));
    uint32_t state = 12345;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            state = state * 1664525u + 1013904223u;
            *bitmap.getAddr32(x, y) = state | 0xff000000u;
        }
    SkDynamicMemoryWStream stream;
    ASSERT_TRUE(SkJpegEncoder::Encode(&stream, bitmap.pixmap(), {}));
    sk_sp<SkData> jpeg = stream.detachAsData();
    const DecodedPixels cut = decodeWithSkCompat(SkData::MakeWithCopy(jpeg->data(), jpeg->size() * 2 / 3));
    ASSERT_EQ(cut.width, 64);
    EXPECT_EQ(cut.at(10, 2)[3], 255);
    EXPECT_EQ(cut.at(10, 63)[3], 0);
}

TEST(ImageDecodeTest, OversizedImagesAreRefusedBeforeAllocating) {
    // A PNG header for 100000 x 100000 pixels with nothing after it.
    std::vector<uint8_t> png = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 1,
                                0x86, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    EXPECT_FALSE(SkImageGenerator::MakeFromEncoded(SkData::MakeWithCopy(png.data(), png.size())));
    // A BMP of 40000 x 40000 that claims 24 bits.
    std::vector<uint8_t> bmp(54, 0);
    bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40;
    bmp[18] = 0x40, bmp[19] = 0x9c, bmp[22] = 0x40, bmp[23] = 0x9c, bmp[26] = 1, bmp[28] = 24;
    EXPECT_FALSE(SkImageGenerator::MakeFromEncoded(SkData::MakeWithCopy(bmp.data(), bmp.size())));
    EXPECT_FALSE(SkImageGenerator::MakeFromEncoded(SkData::MakeWithCString("not an image")));
    EXPECT_FALSE(SkImageGenerator::MakeFromEncoded(nullptr));
}

// The JPEG with an EXIF APP1 segment giving the orientation, inserted after the start marker.
sk_sp<SkData> withOrientation(const SkData& jpeg, int orientation) {
    std::vector<uint8_t> exif = {
        'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
        8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, static_cast<uint8_t>(orientation),
        0,   0,   0,   0,    0,    0};
    std::vector<uint8_t> bytes(jpeg.bytes(), jpeg.bytes() + 2);
    const size_t length = exif.size() + 2;
    bytes.insert(bytes.end(), {0xff, 0xe1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    bytes.insert(bytes.end(), jpeg.bytes() + 2, jpeg.bytes() + jpeg.size());
    return SkData::MakeWithCopy(bytes.data(), bytes.size());
}

TEST(ImageDecodeTest, JpegOrientationIsApplied) {
    // 32 x 16: left half red, right half blue.
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::MakeN32Premul(32, 16));
    bitmap.eraseColor(SK_ColorBLUE);
    bitmap.erase(SK_ColorRED, SkIRect::MakeWH(16, 16));
    SkDynamicMemoryWStream stream;
    ASSERT_TRUE(SkJpegEncoder::Encode(&stream, bitmap.pixmap(), {}));
    sk_sp<SkData> jpeg = stream.detachAsData();
    struct Case {
        int orientation;
        int width, height;
        // Where red shows, as a quarter-position probe; blue is opposite it.
        int redX, redY, blueX, blueY;
    };
    const Case cases[] = {
        {1, 32, 16, 8, 8, 24, 8}, {2, 32, 16, 24, 8, 8, 8}, {3, 32, 16, 24, 8, 8, 8},
        {4, 32, 16, 8, 8, 24, 8}, {5, 16, 32, 8, 8, 8, 24}, {6, 16, 32, 8, 8, 8, 24},
        {7, 16, 32, 8, 24, 8, 8}, {8, 16, 32, 8, 24, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const DecodedPixels decoded = decodeWithSkCompat(withOrientation(*jpeg, c.orientation));
        ASSERT_EQ(decoded.width, c.width);
        ASSERT_EQ(decoded.height, c.height);
        EXPECT_GT(decoded.at(c.redX, c.redY)[0], 200);
        EXPECT_LT(decoded.at(c.redX, c.redY)[2], 60);
        EXPECT_GT(decoded.at(c.blueX, c.blueY)[2], 200);
        EXPECT_LT(decoded.at(c.blueX, c.blueY)[0], 60);
    }
}

// Grey PNGs decode as grey, which image shaders sample.
TEST(ImageDecodeTest, GreyImagesDrawAsGrey) {
    std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(fixture("gray.png"));
    ASSERT_TRUE(generator);
    SkBitmap bitmap;
    ASSERT_TRUE(bitmap.tryAllocPixels(generator->getInfo()));
    ASSERT_TRUE(generator->getPixels(bitmap.pixmap()));
    bitmap.setImmutable();
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(5, 4);
    surface->getCanvas()->drawImage(SkImage::MakeFromBitmap(bitmap), 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t grey = *bitmap.getAddr8(x, y);
            SkPixmap pixels;
            ASSERT_TRUE(surface->peekPixels(&pixels));
            EXPECT_EQ(pixels.getColor(x, y), SkColorSetRGB(grey, grey, grey));
        }
}

// Premultiplying rounds as the fast PNG reader does, so both roads to a PNG give the same pixels:
// c * (a + 1) >> 8 above alpha 128, c * a >> 8 up to it.
TEST(ImageDecodeTest, PremultiplicationMatchesTheFastPngReader) {
    const std::vector<uint8_t> alphas = {0, 1, 64, 127, 128, 129, 200, 254, 255};
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::Make(256, static_cast<int>(alphas.size()), kRGBA_8888_SkColorType,
                                         kUnpremul_SkAlphaType));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = static_cast<uint8_t*>(bitmap.getAddr(x, y));
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(255 - x), p[2] = 199,
            p[3] = alphas[y];
        }
    SkDynamicMemoryWStream stream;
    ASSERT_TRUE(SkPngEncoder::Encode(&stream, bitmap.pixmap(), {SkPngEncoder::FilterFlag::kNone, 0}));
    const DecodedPixels decoded = decodeWithSkCompat(stream.detachAsData());
    ASSERT_EQ(decoded.height, bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < 256; ++x) {
            const uint8_t* src = static_cast<const uint8_t*>(bitmap.getAddr(x, y));
            const unsigned f = src[3] > 128 ? src[3] + 1u : src[3];
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(decoded.at(x, y)[c], (src[c] * f) >> 8) << x << "," << y;
            ASSERT_EQ(decoded.at(x, y)[3], src[3]);
        }
}

} // namespace
} // namespace orrery::test
