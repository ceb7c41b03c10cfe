#include "core/scene/assets/TurboPNG.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint16_t littleEndian16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool isType(const uint8_t* chunk, const char (&type)[5]) {
    return std::memcmp(chunk + 4, type, 4) == 0;
}

// One pixel as the word 0xAABBGGRR of its straight R, G, B, A bytes. Alpha above half counts one
// more, so that 255 keeps a colour whole and 128 halves it; red and blue are multiplied together in
// the two 16-bit halves of the word (255 x 256 fits in each).
template <bool Swap> inline uint32_t premultiplyPixel(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    const uint32_t factor = alpha + (alpha > 128 ? 1u : 0u);
    const uint32_t redBlue = ((pixel & 0x00FF00FFu) * factor >> 8) & 0x00FF00FFu;
    const uint32_t green = ((pixel >> 8 & 0xFFu) * factor) & 0xFF00u;
    const uint32_t swapped = Swap ? (redBlue >> 16 | redBlue << 16) & 0x00FF00FFu : redBlue;
    return alpha << 24 | green | swapped;
}

inline uint32_t load(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void store(uint8_t* p, uint32_t word) {
    p[0] = uint8_t(word);
    p[1] = uint8_t(word >> 8);
    p[2] = uint8_t(word >> 16);
    p[3] = uint8_t(word >> 24);
}

template <bool Swap> void premultiply(uint8_t* dst, const uint8_t* src, size_t count) {
    const size_t pixels = count / 4;
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        for (size_t k = i; k < i + 4; ++k)
            store(dst + 4 * k, premultiplyPixel<Swap>(load(src + 4 * k)));
    }
    for (; i < pixels; ++i)
        store(dst + 4 * i, premultiplyPixel<Swap>(load(src + 4 * i)));
}

std::string error(const char* what) {
    return std::string("TurboPNG Error: ") + what;
}

} // namespace

void premultiplyRow(uint8_t* dst, const uint8_t* src, size_t count) {
    premultiply<false>(dst, src, count);
}

void premultiplyRowSwapped(uint8_t* dst, const uint8_t* src, size_t count) {
    premultiply<true>(dst, src, count);
}

std::optional<std::string> decodeTurboPNG(uint8_t* dst, uint32_t width, uint32_t height, int32_t dstRowBytes,
                                          const uint8_t* png, uint32_t pngSize, bool dstIsRGBA) {
    const uint64_t size = pngSize;
    if (size < 8 || std::memcmp(png, kSignature, 8) != 0)
        return error("bad PNG signature");
    if (size - 8 < 12 || !isType(png + 8, "IHDR"))
        return error("bad PNG header");
    const uint64_t header = 16;
    if (size - header < 16 || png[header + 8] != 8 || png[header + 9] != 6)
        return error("not 8888 RGBA");
    if (bigEndian32(png + header) != width || bigEndian32(png + header + 4) != height)
        return error("wrong image size");

    const uint64_t rowBytes = 4ull * width;
    if (dstRowBytes < 0 || uint64_t(dstRowBytes) < rowBytes)
        return error("wrong image size");
    // Stored blocks hold the image data as it is, so a file shorter than that data cannot hold it: the
    // work buffer is never larger than the file.
    const uint64_t stride = rowBytes + 1;
    if (height != 0 && stride > size / height)
        return error("image data missing");
    const uint64_t expected = stride * height;
    const std::unique_ptr<uint8_t[]> work(new uint8_t[expected + 4]);

    uint64_t filled = 0;
    uint64_t declared = 0;
    uint64_t blockLeft = 0;
    bool firstData = true;
    bool finalBlock = false;
    bool ended = false;
    for (uint64_t pos = 8 + 12 + uint64_t(bigEndian32(png + 8)); pos < size;) {
        if (size - pos < 12)
            return error("bad PNG chunk");
        const uint8_t* chunk = png + pos;
        const uint64_t length = bigEndian32(chunk);
        const uint64_t next = pos + 12 + length;
        if (isType(chunk, "IEND")) {
            if (declared != expected || filled != expected)
                return error("unexpected IEND");
            ended = true;
            break;
        }
        if (!isType(chunk, "IDAT")) {
            pos = next;
            continue;
        }
        if (length > size - pos - 8)
            return error("bad PNG chunk");
        const uint8_t* data = chunk + 8;
        uint64_t p = 0;
        if (firstData) {
            if (length < 2 || data[0] != 0x78 || data[1] != 0x01)
                return error("unexpected compression");
            p = 2;
            firstData = false;
        }
        while (p < length) {
            if (blockLeft > 0) {
                const uint64_t n = std::min(length - p, blockLeft);
                if (n > expected - filled)
                    return error("too much image data");
                std::memcpy(work.get() + filled, data + p, n);
                filled += n;
                p += n;
                blockLeft -= n;
                continue;
            }
            if (finalBlock && length - p == 4)
                break;
            if (length - p < 5)
                return error("split DEFLATE block");
            const uint8_t* block = data + p;
            const uint16_t len = littleEndian16(block + 1);
            if (block[0] > 1 || littleEndian16(block + 3) != uint16_t(~len))
                return error("unexpected compression");
            finalBlock = finalBlock || block[0] == 1;
            declared += len;
            blockLeft = len;
            p += 5;
        }
        pos = next;
    }
    if (!ended)
        return error("missing IEND");

    for (uint64_t r = 0; r < height; ++r) {
        const uint8_t* row = work.get() + r * stride;
        if (row[0] != 0)
            return error("wrong filter");
        uint8_t* out = dst + r * uint64_t(dstRowBytes);
        if (dstIsRGBA)
            premultiplyRow(out, row + 1, rowBytes);
        else
            premultiplyRowSwapped(out, row + 1, rowBytes);
    }
    return std::nullopt;
}
