#pragma once

#include "include/core/SkData.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <memory>
#include <optional>

class SkPixmap;

namespace skc {
class Codec;
}

// Decodes one encoded image (PNG, JPEG, WebP, GIF, BMP or ICO; the first frame of animations).
class SK_API SkImageGenerator {
public:
    // Null when the data is not an image in a known format, or its header is damaged or describes an
    // image too large to decode. alphaType, when given, replaces the reported alpha type of images with
    // transparency.
    static std::unique_ptr<SkImageGenerator>
    MakeFromEncoded(sk_sp<SkData> data, std::optional<SkAlphaType> alphaType = std::nullopt);

    ~SkImageGenerator();
    SkImageGenerator(const SkImageGenerator&) = delete;
    SkImageGenerator& operator=(const SkImageGenerator&) = delete;

    // Size (after the orientation the file asks for), N32 or grey, premultiplied or opaque, and the
    // file's colour space (sRGB when it names none).
    const SkImageInfo& getInfo() const { return fInfo; }
    sk_sp<SkData> refEncodedData() { return fData; }

    // Decodes into pixels of info's size, as N32, RGBA or BGRA 8888 (premultiplied, unpremultiplied, or
    // opaque for opaque images) or, for grey images, grey. Colours are not converted between spaces.
    // A truncated or partly damaged file still decodes: what could not be read stays transparent.
    bool getPixels(const SkImageInfo& info, void* pixels, size_t rowBytes);
    bool getPixels(const SkPixmap& pixmap);

private:
    SkImageGenerator(sk_sp<SkData> data, std::unique_ptr<skc::Codec> codec, const SkImageInfo& info);

    sk_sp<SkData> fData;
    std::unique_ptr<skc::Codec> fCodec;
    SkImageInfo fInfo;
};
