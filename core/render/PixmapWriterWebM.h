#pragma once

#include "core/render/FFmpegPixmapWriter.h"
#include "core/values/Num.h"

#include <cstdint>
#include <string>

// VP9 or VP8 video with an alpha plane in a WebM file.
class PixmapWriterWebM : public FFmpegPixmapWriter {
public:
    enum Encoder : int { VP9 = 0, VP8 = 1 };

    PixmapWriterWebM(const std::string& path, double fps, num2<int> size, Encoder encoder, int64_t bitRate);
};
