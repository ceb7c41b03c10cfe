#include "core/scene/assets/ImageFileReader.h"

#include "core/scene/assets/TurboPNG.h"
#include "core/scene/assets/VideoReading.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageGenerator.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <vector>

namespace {

// OpenEXR pictures are linear floats: FFmpeg reads most of them; the OpenEXR loader takes the rest,
// and its floats are drawn through the sRGB transfer function into 8-bit pixels.
bool readEXR(const std::string& path, SkBitmap& bitmap) {
    if (auto picture = orrery::asset_video::firstPicture(path)) {
        bitmap = std::move(*picture);
        return true;
    }
    std::vector<float> rgba;
    int width = 0;
    int height = 0;
    if (const auto failure = orrery::asset_video::loadEXR(rgba, width, height, path)) {
        spdlog::debug(*failure);
        return false;
    }
    const SkImageInfo floatInfo = SkImageInfo::Make(width, height, kRGBA_F32_SkColorType, kPremul_SkAlphaType,
                                                    SkColorSpace::MakeSRGBLinear());
    const sk_sp<SkImage> image = SkImage::MakeRasterData(
        floatInfo, SkData::MakeWithoutCopy(rgba.data(), rgba.size() * sizeof(float)), size_t(width) * 16);
    if (!image ||
        !bitmap.tryAllocPixels(SkImageInfo::Make(width, height, kBGRA_8888_SkColorType, kPremul_SkAlphaType)))
        return false;
    const sk_sp<SkSurface> surface =
        SkSurface::MakeRasterDirect(bitmap.info(), bitmap.getPixels(), bitmap.rowBytes());
    if (!surface)
        return false;
    SkCanvas* canvas = surface->getCanvas();
    canvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
    SkPaint paint;
    paint.setColorFilter(SkColorFilters::LinearToSRGBGamma());
    // Drawn one to one at the origin, where skia's high-quality sampling takes each pixel as it is.
    canvas->drawImage(image, 0, 0, SkSamplingOptions(), &paint);
    surface->flush();
    return true;
}

bool readEncoded(const std::string& path, const std::string& extension, SkBitmap& bitmap) {
    const sk_sp<SkData> data = readFileData(path);
    if (!data)
        return false;
    const std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(data);
    if (!generator)
        return false;
    const SkImageInfo& info = generator->getInfo();
    const uint64_t minRowBytes = uint64_t(info.bytesPerPixel()) * uint64_t(info.width());
    const size_t rowBytes = minRowBytes >= (uint64_t(1) << 31) ? 0 : size_t(minRowBytes);
    if (!bitmap.tryAllocPixels(info, rowBytes))
        return false;
    if (extension == ".png") {
        const sk_sp<SkData> encoded = generator->refEncodedData();
        if (encoded && encoded->size() <= UINT32_MAX &&
            !decodeTurboPNG(static_cast<uint8_t*>(bitmap.getPixels()), uint32_t(bitmap.width()),
                            uint32_t(bitmap.height()), int32_t(bitmap.rowBytes()), encoded->bytes(),
                            uint32_t(encoded->size()), bitmap.colorType() == kRGBA_8888_SkColorType))
            return true;
    }
    // No colour-space conversion: the pixels are taken as stored and the bitmap keeps the file's tag.
    const SkImageInfo untagged = info.makeColorSpace(nullptr);
    return generator->getPixels(untagged, bitmap.getPixels(), bitmap.rowBytes());
}

} // namespace

sk_sp<SkData> readFileData(const std::string& path) {
    sk_sp<SkData> data = SkData::MakeFromFileName(path.c_str());
    if (!data)
        spdlog::debug("Resource \"{}\" not found.\n", path);
    return data;
}

bool readImageFile(const std::string& path, SkBitmap& bitmap) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".exr")
        return readEXR(path, bitmap);
    return readEncoded(path, extension, bitmap);
}
