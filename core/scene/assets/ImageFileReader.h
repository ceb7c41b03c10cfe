#pragma once

#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"

#include <string>

class SkBitmap;

// Decodes an image file into the bitmap: OpenEXR through FFmpeg or the OpenEXR loader, converted to
// 8-bit premultiplied sRGB; PNG through the fast reader when it can, otherwise, like every other
// file, through skia's decoders without colour conversion. False when there is no picture.
bool readImageFile(const std::string& path, SkBitmap& bitmap);

// The whole file, or null (with a debug line) when it cannot be read.
sk_sp<SkData> readFileData(const std::string& path);
