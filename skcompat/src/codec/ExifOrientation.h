#pragma once

#include "src/codec/Codec.h"

#include <cstddef>
#include <cstdint>

namespace skc {

// The orientation an EXIF block (the body of a JPEG APP1 segment, from "Exif\0\0") gives; top-left
// when it gives none or cannot be read.
Origin parseExifOrientation(const uint8_t* data, size_t size);

} // namespace skc
