#include "core/scene/assets/TurboPNG.h"

#include "tests/core/scene/assets/PngBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include "include/core/SkData.h"
#include "include/core/SkImageGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using orrery::test::PngBuilder;

namespace {

// The straight RGBA pixels of the 4x4 fixtures (tools/fixtures/make_asset_fixtures.sh).
const std::vector<uint8_t> kPixels = {
    200, 100, 50, 128, 10,  20,  30,  255, 255, 255, 255, 129, 90,  60,  30, 0,   //
    255, 0,   0,  255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 0,  64,  //
    1,   2,   3,  4,   250, 128, 7,   200, 128, 128, 128, 128, 17,  34,  51, 255, //
    0,   0,   0,  0,   255, 255, 255, 255, 12,  240, 100, 10,  60,  70,  80, 254,
};

// The general decoder's reading of the compressed fixture, which holds the same pixels.
std::vector<uint8_t> decodedByTheGeneralDecoder(SkColorType order) {
    const std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(
        SkData::MakeFromFileName(orrery::test::dataPath("scene/assets/compressed.png").c_str()));
    std::vector<uint8_t> pixels(64);
    EXPECT_TRUE(generator &&
                generator->getPixels(SkImageInfo::Make(4, 4, order, kPremul_SkAlphaType), pixels.data(), 16));
    return pixels;
}

struct Decoded {
    std::optional<std::string> error;
    std::vector<uint8_t> pixels;
};

Decoded decode(const std::string& png, uint32_t width = 4, uint32_t height = 4, bool rgba = true,
               int32_t rowBytes = 16) {
    Decoded out;
    out.pixels.assign(size_t(rowBytes) * height, 0xEE);
    out.error = decodeTurboPNG(out.pixels.data(), width, height, rowBytes,
                               reinterpret_cast<const uint8_t*>(png.data()), uint32_t(png.size()), rgba);
    return out;
}

std::string fixture(const std::string& name) {
    return orrery::test::readFile(orrery::test::dataPath("scene/assets/" + name));
}

TEST(TurboPNG, StoredFileGivesPremultipliedPixelsInEitherOrder) {
    const Decoded rgba = decode(fixture("stored.png"));
    EXPECT_EQ(rgba.error, std::nullopt);
    EXPECT_EQ(rgba.pixels, decodedByTheGeneralDecoder(kRGBA_8888_SkColorType));

    const Decoded bgra = decode(fixture("stored.png"), 4, 4, false);
    EXPECT_EQ(bgra.error, std::nullopt);
    EXPECT_EQ(bgra.pixels, decodedByTheGeneralDecoder(kBGRA_8888_SkColorType));

    // Rows go where the destination's row bytes put them; the padding is not written.
    const Decoded padded = decode(fixture("stored.png"), 4, 4, true, 20);
    EXPECT_EQ(padded.error, std::nullopt);
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(std::equal(padded.pixels.begin() + row * 20, padded.pixels.begin() + row * 20 + 16,
                               decodedByTheGeneralDecoder(kRGBA_8888_SkColorType).begin() + row * 16));
        EXPECT_EQ(padded.pixels[row * 20 + 16], 0xEE);
    }
}

TEST(TurboPNG, PremultipliesWithAlphaAboveHalfCountingOneMore) {
    struct Case {
        std::array<uint8_t, 4> straight;
        std::array<uint8_t, 4> rgba;
    };
    const Case cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 128}},    {{10, 20, 30, 255}, {10, 20, 30, 255}},
        {{255, 255, 255, 129}, {129, 129, 129, 129}}, {{90, 60, 30, 0}, {0, 0, 0, 0}},
        {{255, 1, 129, 128}, {127, 0, 64, 128}},      {{255, 254, 3, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.straight));
        std::array<uint8_t, 4> out{};
        premultiplyRow(out.data(), c.straight.data(), 4);
        EXPECT_EQ(out, c.rgba);
        premultiplyRowSwapped(out.data(), c.straight.data(), 4);
        EXPECT_EQ(out, (std::array<uint8_t, 4>{c.rgba[2], c.rgba[1], c.rgba[0], c.rgba[3]}));
    }
    // Rows of any length, four pixels at a time and the rest one by one, agree with single pixels.
    for (size_t pixels = 0; pixels <= kPixels.size() / 4; ++pixels) {
        SCOPED_TRACE(pixels);
        std::vector<uint8_t> row(4 * pixels), single(4 * pixels);
        premultiplyRow(row.data(), kPixels.data(), row.size());
        for (size_t i = 0; i < pixels; ++i)
            premultiplyRow(single.data() + 4 * i, kPixels.data() + 4 * i, 4);
        EXPECT_EQ(row, single);
    }
}

TEST(TurboPNG, FilesItDoesNotTakeGiveErrors) {
    const std::string image = PngBuilder::rows(4, kPixels);
    const auto build = [](const std::string& idat) {
        return PngBuilder().header(4, 4).chunk("IDAT", idat).end().bytes;
    };
    const std::string good = build(PngBuilder::stored(image));
    std::string subFiltered = image;
    subFiltered[17 * 2] = 1;
    std::string notComplement = PngBuilder::stored(image);
    notComplement[5] ^= 1;

    struct Case {
        const char* label;
        std::string png;
        const char* error;
        uint32_t width = 4;
    };
    const Case cases[] = {
        {"too short for a signature", good.substr(0, 7), "TurboPNG Error: bad PNG signature"},
        {"another signature", "\x89PNX" + good.substr(4), "TurboPNG Error: bad PNG signature"},
        {"no first chunk", good.substr(0, 19), "TurboPNG Error: bad PNG header"},
        {"first chunk not IHDR", PngBuilder().chunk("IDAT", "").header(4, 4).bytes,
         "TurboPNG Error: bad PNG header"},
        {"IHDR cut short", good.substr(0, 31), "TurboPNG Error: not 8888 RGBA"},
        {"RGB", fixture("storedRGB.png"), "TurboPNG Error: not 8888 RGBA"},
        {"16-bit RGBA", fixture("stored16.png"), "TurboPNG Error: not 8888 RGBA"},
        {"other width", good, "TurboPNG Error: wrong image size", 5},
        {"compressed", fixture("compressed.png"), "TurboPNG Error: unexpected compression"},
        {"Sub filter", fixture("storedSub.png"), "TurboPNG Error: wrong filter"},
        {"Sub filter, built", build(PngBuilder::stored(subFiltered)), "TurboPNG Error: wrong filter"},
        {"NLEN not LEN's complement", build(notComplement), "TurboPNG Error: unexpected compression"},
        {"first IDAT of one byte",
         PngBuilder().header(4, 4).chunk("IDAT", "x").chunk("tEXt", std::string(80, 't')).end().bytes,
         "TurboPNG Error: unexpected compression"},
        {"block header across chunks",
         PngBuilder()
             .header(4, 4)
             .chunk("IDAT", PngBuilder::stored(image).substr(0, 4))
             .chunk("IDAT", PngBuilder::stored(image).substr(4))
             .end()
             .bytes,
         "TurboPNG Error: split DEFLATE block"},
        {"a chunk header cut short", good.substr(0, good.size() - 4), "TurboPNG Error: bad PNG chunk"},
        {"IDAT running past the end",
         PngBuilder().header(4, 4).bytes + std::string("\0\0\1\0IDAT\x78\x01", 10) + std::string(80, '\0'),
         "TurboPNG Error: bad PNG chunk"},
        {"too little image data", build(PngBuilder::stored(image.substr(1))),
         "TurboPNG Error: unexpected IEND"},
        {"block data missing at IEND", build(PngBuilder::stored(image).substr(0, 40)),
         "TurboPNG Error: unexpected IEND"},
        {"too much image data", build(PngBuilder::stored(image + "x")),
         "TurboPNG Error: too much image data"},
        {"a file too short for the image", PngBuilder().header(4, 4).end().bytes,
         "TurboPNG Error: image data missing"},
        {"no IEND", PngBuilder().header(4, 4).chunk("IDAT", PngBuilder::stored(image)).bytes,
         "TurboPNG Error: missing IEND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decode(c.png, c.width).error, c.error);
    }
}

TEST(TurboPNG, ImageDataMayBeSplitAcrossChunksAndBlocks) {
    const std::string image = PngBuilder::rows(4, kPixels);
    const std::string zlib = PngBuilder::stored(image, 10);
    struct Case {
        const char* label;
        std::string png;
    };
    const Case cases[] = {
        {"many small blocks", PngBuilder().header(4, 4).chunk("IDAT", zlib).end().bytes},
        {"block data across chunks", PngBuilder()
                                         .header(4, 4)
                                         .chunk("tEXt", "k\0v")
                                         .chunk("IDAT", zlib.substr(0, 12))
                                         .chunk("IDAT", zlib.substr(12))
                                         .end()
                                         .bytes},
        {"Adler-32 in a chunk of its own", PngBuilder()
                                               .header(4, 4)
                                               .chunk("IDAT", zlib.substr(0, zlib.size() - 4))
                                               .chunk("IDAT", std::string(4, 'a'))
                                               .end()
                                               .bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Decoded decoded = decode(c.png);
        EXPECT_EQ(decoded.error, std::nullopt);
        EXPECT_EQ(decoded.pixels, decodedByTheGeneralDecoder(kRGBA_8888_SkColorType));
    }

    const Decoded empty = decode(PngBuilder().header(4, 0).chunk("IDAT", "\x78\x01").end().bytes, 4, 0);
    EXPECT_EQ(empty.error, std::nullopt);
}

} // namespace
