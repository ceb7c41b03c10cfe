#pragma once

#include "include/core/SkData.h"
#include "include/core/SkImageGenerator.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace orrery::test {

// Pixels a decoder produced, as 8-bit RGBA rows.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes with SkCompat into RGBA of the given alpha type; empty when it fails.
DecodedPixels decodeWithSkCompat(sk_sp<SkData> data, SkAlphaType alphaType = kPremul_SkAlphaType);

// A reference answer of the "decode" op ({"width", "height", "pixels"}); empty when it failed.
DecodedPixels decodedFromReference(const nlohmann::json& answer);

// The largest channel difference, or -1 when the sizes differ.
int largestDifference(const DecodedPixels& a, const DecodedPixels& b);

} // namespace orrery::test
