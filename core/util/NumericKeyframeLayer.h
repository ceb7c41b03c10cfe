#pragma once

#include "core/util/KeyData.h"

#include <cstdint>
#include <map>

// The keyframes of one animation layer by frame, at most one per frame.
using NumericKeyframeLayer = std::map<int32_t, KeyData>;
