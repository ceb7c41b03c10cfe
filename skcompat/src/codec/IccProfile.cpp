#include "src/codec/IccProfile.h"

#include "src/image/ColorSpaces.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace skc {

namespace {

using TransferFunction = ColorSpaces::TransferFunction;

// Big-endian reads that never leave [data, data + size).
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : fData(data), fSize(size) {}

    bool has(size_t offset, size_t count) const { return offset <= fSize && count <= fSize - offset; }
    uint32_t u32(size_t offset) const {
        const uint8_t* p = fData + offset;
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
    uint16_t u16(size_t offset) const {
        return static_cast<uint16_t>(fData[offset] << 8 | fData[offset + 1]);
    }
    float s15Fixed16(size_t offset) const {
        return static_cast<float>(static_cast<int32_t>(this->u32(offset))) / 65536;
    }
    bool tagIs(size_t offset, const char* type) const { return std::memcmp(fData + offset, type, 4) == 0; }

private:
    const uint8_t* fData;
    size_t fSize;
};

constexpr size_t kHeaderSize = 128;

struct Tag {
    size_t offset;
    size_t size;
};

std::optional<Tag> findTag(const Bytes& bytes, const char* signature) {
    if (!bytes.has(kHeaderSize, 4)) {
        return std::nullopt;
    }
    uint32_t count = bytes.u32(kHeaderSize);
    for (uint32_t i = 0; i < count; ++i) {
        size_t entry = kHeaderSize + 4 + static_cast<size_t>(i) * 12;
        if (!bytes.has(entry, 12)) {
            return std::nullopt;
        }
        if (bytes.tagIs(entry, signature)) {
            Tag tag{bytes.u32(entry + 4), bytes.u32(entry + 8)};
            if (!bytes.has(tag.offset, tag.size)) {
                return std::nullopt;
            }
            return tag;
        }
    }
    return std::nullopt;
}

// A table of samples as the closest of sRGB and a power curve through its middle.
std::optional<TransferFunction> fitTable(const Bytes& bytes, size_t offset, uint32_t count) {
    const auto sample = [&](float x) {
        float position = x * static_cast<float>(count - 1);
        auto index = static_cast<uint32_t>(position);
        float t = position - static_cast<float>(index);
        float lo = bytes.u16(offset + 2 * index) / 65535.0f;
        float hi = bytes.u16(offset + 2 * std::min(index + 1, count - 1)) / 65535.0f;
        return lo + (hi - lo) * t;
    };
    float mid = sample(0.5f);
    if (!(mid > 0 && mid < 1)) {
        return std::nullopt;
    }
    TransferFunction power = ColorSpaces::Gamma(std::log(mid) / std::log(0.5f));
    // Tables that follow the sRGB curve closely are sRGB.
    const auto srgb = [](float x) {
        return x < 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    };
    for (int i = 0; i <= 16; ++i) {
        float x = static_cast<float>(i) / 16;
        if (std::abs(sample(x) - srgb(x)) > 1 / 256.0f) {
            return power;
        }
    }
    return ColorSpaces::kSRGB;
}

std::optional<TransferFunction> readCurve(const Bytes& bytes, const Tag& tag) {
    if (tag.size < 12) {
        return std::nullopt;
    }
    if (bytes.tagIs(tag.offset, "curv")) {
        uint32_t count = bytes.u32(tag.offset + 8);
        if (!bytes.has(tag.offset + 12, static_cast<size_t>(count) * 2) ||
            12 + static_cast<size_t>(count) * 2 > tag.size) {
            return std::nullopt;
        }
        if (count == 0) {
            return ColorSpaces::kLinear;
        }
        if (count == 1) {
            return ColorSpaces::Gamma(bytes.u16(tag.offset + 12) / 256.0f);
        }
        return fitTable(bytes, tag.offset + 12, count);
    }
    if (bytes.tagIs(tag.offset, "para")) {
        static constexpr int kParameters[] = {1, 3, 4, 5, 7};
        uint16_t type = bytes.u16(tag.offset + 8);
        if (type > 4 || tag.size < 12 + 4 * static_cast<size_t>(kParameters[type])) {
            return std::nullopt;
        }
        float p[7] = {};
        for (int i = 0; i < kParameters[type]; ++i) {
            p[i] = bytes.s15Fixed16(tag.offset + 12 + 4 * static_cast<size_t>(i));
        }
        switch (type) {
        case 0:
            return ColorSpaces::Gamma(p[0]);
        case 1: // (a x + b)^g for x >= -b/a, else 0
            return TransferFunction{p[0], p[1], p[2], 0, p[1] != 0 ? -p[2] / p[1] : 0, 0, 0};
        case 2: // (a x + b)^g + c for x >= -b/a, else c
            return TransferFunction{p[0], p[1], p[2], 0, p[1] != 0 ? -p[2] / p[1] : 0, p[3], p[3]};
        case 3: // (a x + b)^g for x >= d, else c x
            return TransferFunction{p[0], p[1], p[2], p[3], p[4], 0, 0};
        default:
            return TransferFunction{p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
        }
    }
    return std::nullopt;
}

} // namespace

sk_sp<SkColorSpace> parseIccProfile(const uint8_t* data, size_t size) {
    Bytes bytes(data, size);
    if (!data || !bytes.has(0, kHeaderSize) || bytes.u32(0) > size || !bytes.tagIs(36, "acsp")) {
        return nullptr;
    }
    bool rgb = bytes.tagIs(16, "RGB ");
    if (!rgb && !bytes.tagIs(16, "GRAY")) {
        return nullptr;
    }
    std::optional<Tag> curveTag = findTag(bytes, rgb ? "rTRC" : "kTRC");
    std::optional<TransferFunction> curve = curveTag ? readCurve(bytes, *curveTag) : std::nullopt;
    if (!curve) {
        return nullptr;
    }
    if (!rgb) {
        return ColorSpaces::Make(*curve, ColorSpaces::kSRGBGamut);
    }
    float toXYZD50[9];
    const char* columns[3] = {"rXYZ", "gXYZ", "bXYZ"};
    for (int c = 0; c < 3; ++c) {
        std::optional<Tag> tag = findTag(bytes, columns[c]);
        if (!tag || tag->size < 20 || !bytes.tagIs(tag->offset, "XYZ ")) {
            return nullptr;
        }
        for (int r = 0; r < 3; ++r) {
            toXYZD50[3 * r + c] = bytes.s15Fixed16(tag->offset + 8 + 4 * static_cast<size_t>(r));
        }
    }
    return ColorSpaces::Make(*curve, toXYZD50);
}

} // namespace skc
