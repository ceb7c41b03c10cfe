#pragma once

#include "core/values/Num.h"

#include "include/core/SkImage.h"
#include "include/core/SkRefCnt.h"

namespace orrery {

// The repeating tile of a black-and-white checkerboard: two by two cells of the given size (each at
// least 1), white at the top left, shifted by the offset so that the tile still repeats seamlessly.
sk_sp<SkImage> makeBlackWhiteTileImage(num2<int> cell, num2<int> offset);

} // namespace orrery
