#pragma once

#include "core/values/ImageId.h"

#include "include/core/SkBitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrery {

class VideoLoader;

// What pictures and image assets need of video and OpenEXR reading. The readers belong to the
// render layer, above this one: these are declared here and defined beside them
// (core/render/AssetVideoReading.cpp), and the assets hold readers only through pointers.
namespace asset_video {

// A reader with no file open.
std::shared_ptr<VideoLoader> makeReader();

// Opens the file in the reader (at once when it is already open there): 0, or a negative code when
// the reader could not open it.
int open(VideoLoader& reader, const std::string& path);

// The video frame of the id from the reader's open file.
std::optional<SkBitmap> frame(const ImageId& id, VideoLoader& reader);

// The first picture FFmpeg decodes from the file, which is opened for this call only.
std::optional<SkBitmap> firstPicture(const std::string& path);

// The OpenEXR loader: float red, green, blue and alpha per pixel, rows from the top; an error text
// when the file cannot be read.
std::optional<std::string> loadEXR(std::vector<float>& rgba, int& width, int& height,
                                   const std::string& path);

} // namespace asset_video
} // namespace orrery
