#pragma once

#include "core/render/FFmpegPixmapWriter.h"
#include "core/values/Num.h"

#include <string>

// An animated GIF of 3-3-2 RGB frames.
class PixmapWriterGIF : public FFmpegPixmapWriter {
public:
    PixmapWriterGIF(const std::string& path, double fps, num2<int> size);
};
