#include "src/codec/Codec.h"
#include "src/codec/IccProfile.h"
#include "src/image/ColorSpaces.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace skc {

namespace {

// libpng reports errors by longjmp out of these handlers; warnings are dropped.
[[noreturn]] void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->position) {
        png_error(png, "truncated");
    }
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

// A libpng reader over the data, destroyed with the object.
class PngReader {
public:
    explicit PngReader(const SkData& data) : fReader{data.bytes(), data.size(), 0} {
        fPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (fPng) {
            fInfo = png_create_info_struct(fPng);
            png_set_read_fn(fPng, &fReader, readFromMemory);
            // Sizes are checked against our own limits; libpng's stay out of the way.
            png_set_user_limits(fPng, Codec::kMaxDimension, Codec::kMaxDimension);
            png_set_crc_action(fPng, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        }
    }
    ~PngReader() { png_destroy_read_struct(&fPng, fInfo ? &fInfo : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool valid() const { return fPng && fInfo; }
    png_structp png() const { return fPng; }
    png_infop info() const { return fInfo; }

private:
    MemoryReader fReader;
    png_structp fPng = nullptr;
    png_infop fInfo = nullptr;
};

sk_sp<SkColorSpace> colorSpaceOf(png_structp png, png_infop info) {
    int intent;
    if (png_get_sRGB(png, info, &intent)) {
        return SkColorSpace::MakeSRGB();
    }
    png_charp name;
    int compression;
    png_bytep profile;
    png_uint_32 length;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length)) {
        if (sk_sp<SkColorSpace> space = parseIccProfile(profile, length)) {
            return space;
        }
    }
    double gamma;
    if (png_get_gAMA(png, info, &gamma) && gamma > 0) {
        float gamut[9];
        std::memcpy(gamut, ColorSpaces::kSRGBGamut, sizeof gamut);
        double wx, wy, rx, ry, gx, gy, bx, by;
        if (png_get_cHRM(png, info, &wx, &wy, &rx, &ry, &gx, &gy, &bx, &by)) {
            const float xy[8] = {static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(gx),
                                 static_cast<float>(gy), static_cast<float>(bx), static_cast<float>(by),
                                 static_cast<float>(wx), static_cast<float>(wy)};
            if (!ColorSpaces::GamutFromChromaticities(xy, gamut)) {
                std::memcpy(gamut, ColorSpaces::kSRGBGamut, sizeof gamut);
            }
        }
        // gAMA holds the encoding exponent; the curve that decodes is its inverse.
        return ColorSpaces::Make(ColorSpaces::Gamma(static_cast<float>(1 / gamma)), gamut);
    }
    return SkColorSpace::MakeSRGB();
}

class PngCodec final : public Codec {
public:
    explicit PngCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        PngReader reader(*fData);
        if (!reader.valid()) {
            return false;
        }
        png_structp png = reader.png();
        png_infop info = reader.info();
        if (setjmp(png_jmpbuf(png))) {
            return false;
        }
        png_read_info(png, info);
        png_uint_32 width, height;
        int bitDepth, colorType;
        png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
        if (!ValidSize(width, height)) {
            return false;
        }
        bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        fInfo.width = static_cast<int>(width);
        fInfo.height = static_cast<int>(height);
        fInfo.gray = colorType == PNG_COLOR_TYPE_GRAY && !transparency;
        fInfo.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
        fInfo.colorSpace = colorSpaceOf(png, info);
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override {
        PngReader reader(*fData);
        if (!reader.valid()) {
            return false;
        }
        png_structp png = reader.png();
        png_infop info = reader.info();
        // Rows already read stay in dst when the data ends early or turns out damaged.
        volatile bool anyRow = false;
        if (setjmp(png_jmpbuf(png))) {
            return anyRow;
        }
        png_read_info(png, info);
        png_set_expand(png);
        png_set_scale_16(png);
        if (!fInfo.gray) {
            png_set_gray_to_rgb(png);
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        }
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        size_t expected = static_cast<size_t>(fInfo.width) * (fInfo.gray ? 1 : 4);
        if (png_get_rowbytes(png, info) != expected ||
            png_get_image_height(png, info) != static_cast<png_uint_32>(fInfo.height)) {
            return false;
        }
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < fInfo.height; ++y) {
                png_read_row(png, dst + static_cast<size_t>(y) * rowBytes, nullptr);
                anyRow = true;
            }
        }
        return true;
    }

private:
    sk_sp<SkData> fData;
};

} // namespace

std::unique_ptr<Codec> MakePngCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<PngCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
