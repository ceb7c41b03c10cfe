#include "include/core/SkImageGenerator.h"

#include "include/core/SkPixmap.h"
#include "src/codec/Codec.h"
#include "src/codec/PixelConversion.h"

#include <cstring>
#include <vector>

using skc::Codec;

namespace {

bool startsWith(const SkData& data, const void* prefix, size_t size) {
    return data.size() >= size && std::memcmp(data.data(), prefix, size) == 0;
}

std::unique_ptr<Codec> makeCodec(sk_sp<SkData> data) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    static constexpr uint8_t kIco[] = {0, 0, 1, 0};
    if (startsWith(*data, kPng, sizeof kPng)) {
        return skc::MakePngCodec(std::move(data));
    }
    if (startsWith(*data, kJpeg, sizeof kJpeg)) {
        return skc::MakeJpegCodec(std::move(data));
    }
    if (data->size() >= 12 && startsWith(*data, "RIFF", 4) &&
        std::memcmp(data->bytes() + 8, "WEBP", 4) == 0) {
        return skc::MakeWebpCodec(std::move(data));
    }
    if (startsWith(*data, "GIF87a", 6) || startsWith(*data, "GIF89a", 6)) {
        return skc::MakeGifCodec(std::move(data));
    }
    if (startsWith(*data, "BM", 2)) {
        return skc::MakeBmpCodec(std::move(data));
    }
    if (startsWith(*data, kIco, sizeof kIco)) {
        return skc::MakeIcoCodec(std::move(data));
    }
    return nullptr;
}

bool swapsSides(skc::Origin origin) {
    return origin >= skc::Origin::kLeftTop;
}

} // namespace

SkImageGenerator::SkImageGenerator(sk_sp<SkData> data, std::unique_ptr<Codec> codec, const SkImageInfo& info)
    : fData(std::move(data)), fCodec(std::move(codec)), fInfo(info) {}

SkImageGenerator::~SkImageGenerator() = default;

std::unique_ptr<SkImageGenerator> SkImageGenerator::MakeFromEncoded(sk_sp<SkData> data,
                                                                    std::optional<SkAlphaType> alphaType) {
    if (!data) {
        return nullptr;
    }
    std::unique_ptr<Codec> codec = makeCodec(data);
    if (!codec) {
        return nullptr;
    }
    const skc::EncodedInfo& encoded = codec->info();
    bool swap = swapsSides(encoded.origin);
    SkAlphaType at = kOpaque_SkAlphaType;
    if (encoded.hasAlpha) {
        at = alphaType && *alphaType != kOpaque_SkAlphaType && *alphaType != kUnknown_SkAlphaType
                 ? *alphaType
                 : kPremul_SkAlphaType;
    }
    SkImageInfo info =
        SkImageInfo::Make(swap ? encoded.height : encoded.width, swap ? encoded.width : encoded.height,
                          encoded.gray ? kGray_8_SkColorType : kN32_SkColorType, at,
                          encoded.colorSpace ? encoded.colorSpace : SkColorSpace::MakeSRGB());
    return std::unique_ptr<SkImageGenerator>(new SkImageGenerator(std::move(data), std::move(codec), info));
}

bool SkImageGenerator::getPixels(const SkPixmap& pixmap) {
    return this->getPixels(pixmap.info(), pixmap.writable_addr(), pixmap.rowBytes());
}

bool SkImageGenerator::getPixels(const SkImageInfo& info, void* pixels, size_t rowBytes) {
    if (!pixels || info.dimensions() != fInfo.dimensions() || !info.validRowBytes(rowBytes) ||
        !skc::canConvertDecoded(fCodec->info(), info)) {
        return false;
    }
    const skc::EncodedInfo& encoded = fCodec->info();
    size_t channels = encoded.gray ? 1 : 4;
    size_t storedRowBytes = static_cast<size_t>(encoded.width) * channels;
    // The size was checked when the header was read.
    std::vector<uint8_t> stored(storedRowBytes * static_cast<size_t>(encoded.height), 0);
    if (!fCodec->decode(stored.data(), storedRowBytes)) {
        return false;
    }
    skc::convertDecoded(encoded, stored.data(), storedRowBytes, info, pixels, rowBytes);
    return true;
}
