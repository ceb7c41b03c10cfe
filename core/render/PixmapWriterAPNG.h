#pragma once

#include "core/render/FFmpegPixmapWriter.h"
#include "core/values/Num.h"

#include <string>

// An animated PNG that repeats endlessly or plays once.
class PixmapWriterAPNG : public FFmpegPixmapWriter {
public:
    PixmapWriterAPNG(const std::string& path, double fps, num2<int> size, bool loop);
};
