#include "applayer/render/RenderWriters.h"

#include "applayer/render/RenderSettings.h"
#include "core/render/PixmapWriterAPNG.h"
#include "core/render/PixmapWriterGIF.h"
#include "core/render/PixmapWriterJPEG.h"
#include "core/render/PixmapWriterMP4.h"
#include "core/render/PixmapWriterPNG.h"
#include "core/render/PixmapWriterProRes.h"
#include "core/render/PixmapWriterWebM.h"
#include "core/render/PixmapWriterWebP.h"

#include <array>
#include <cmath>

namespace orrery {

namespace {

// The PNG row filter of the settings' index: none, sub, up, average, Paeth, or all tried.
int pngFilterFlags(int index) {
    static constexpr std::array<int, 6> flags{0x08, 0x10, 0x20, 0x40, 0x80, 0xF8};
    return index >= 0 && index < int(flags.size()) ? flags[size_t(index)] : 0xF8;
}

} // namespace

bool isImageSequenceFormat(const std::string& format) {
    return format == "png" || format == "jpeg" || format == "webp" || format == "svg";
}

int64_t videoBitRate(const RenderSettings& settings, double fps, num2<int> size) {
    if (settings.videoQuality == 4 || settings.videoQuality < 0 || settings.videoQuality > 3) {
        return static_cast<int64_t>(settings.bitrate * 1'000'000.0);
    }
    const double pixelRate = std::trunc(fps) * size.x * size.y / 3.0;
    const auto quality = size_t(settings.videoQuality);
    if (settings.format == "mp4") {
        static constexpr std::array<double, 4> divisors{8, 4, 2, 1};
        return static_cast<int64_t>(pixelRate / divisors[quality]);
    }
    static constexpr std::array<double, 4> divisors{12.0, 9.0, 5.0, 2.5};
    const double codecFactor = settings.webmCodec == 0 ? 0.85 : 1.0;
    return static_cast<int64_t>(pixelRate / divisors[quality] * codecFactor);
}

std::unique_ptr<PixmapWriter> makeRenderWriter(const RenderSettings& settings, const std::string& path,
                                               double fps, num2<int> size) {
    const std::string& format = settings.format;
    if (format == "png") {
        return std::make_unique<PixmapWriterPNG>(settings.pngCompression, pngFilterFlags(settings.pngFilter));
    }
    if (format == "jpeg") {
        return std::make_unique<PixmapWriterJPEG>(settings.jpegQuality);
    }
    if (format == "webp") {
        return std::make_unique<PixmapWriterWebP>();
    }
    if (format == "gif") {
        return std::make_unique<PixmapWriterGIF>(path, fps, size);
    }
    if (format == "apng") {
        return std::make_unique<PixmapWriterAPNG>(path, fps, size, true);
    }
    if (format == "prores") {
        auto writer = std::make_unique<PixmapWriterProRes>(path, fps, size);
        writer->setCodec(settings.proResCodec);
        return writer;
    }
    if (format == "mp4") {
        return std::make_unique<PixmapWriterMP4>(path, fps, size, videoBitRate(settings, fps, size));
    }
    if (format == "webm") {
        const auto encoder = settings.webmCodec == 0 ? PixmapWriterWebM::VP9 : PixmapWriterWebM::VP8;
        return std::make_unique<PixmapWriterWebM>(path, fps, size, encoder,
                                                  videoBitRate(settings, fps, size));
    }
    return nullptr;
}

} // namespace orrery
