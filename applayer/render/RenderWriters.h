#pragma once

#include "core/values/Num.h"

#include <memory>
#include <string>

class PixmapWriter;

namespace orrery {

struct RenderSettings;

// Whether the format writes one image file per frame.
bool isImageSequenceFormat(const std::string& format);

// The writer of the settings' format. Image sequences are named per frame; one-file formats write to
// path. Null for a format that has no writer.
std::unique_ptr<PixmapWriter> makeRenderWriter(const RenderSettings& settings, const std::string& path,
                                               double fps, num2<int> size);

// Bits per second of an MP4 or WebM render: video quality 0 to 3 scale with the frame size and rate,
// 4 takes the explicit bitrate in megabits per second.
int64_t videoBitRate(const RenderSettings& settings, double fps, num2<int> size);

} // namespace orrery
