#pragma once

#include "core/render/FFmpegPixmapWriter.h"
#include "core/values/Num.h"

#include <cstdint>
#include <string>

// H.264 video in an MP4 file; odd frame sizes are padded to even ones.
class PixmapWriterMP4 : public FFmpegPixmapWriter {
public:
    PixmapWriterMP4(const std::string& path, double fps, num2<int> size, int64_t bitRate);
};
