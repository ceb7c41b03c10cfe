#pragma once

#include "include/core/SkColorSpace.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <cstdint>

namespace skc {

// The colour space an ICC profile describes: its red, green and blue (or grey) tone curve and, for
// RGB profiles, its primaries. Null for profiles it cannot read (damaged, or not RGB or grey
// matrix/curve profiles).
sk_sp<SkColorSpace> parseIccProfile(const uint8_t* data, size_t size);

} // namespace skc
