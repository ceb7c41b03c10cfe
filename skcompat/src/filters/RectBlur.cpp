#include "src/filters/RectBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skc {

namespace {

// The Gaussian integral from x to infinity, with x in units of 2 sigma, as the integral of the cubic
// B-spline that approximates the Gaussian.
float gaussianIntegral(float x) {
    if (x > 1.5f) {
        return 0.0f;
    }
    if (x < -1.5f) {
        return 1.0f;
    }
    float x2 = x * x;
    float x3 = x2 * x;
    if (x > 0.5f) {
        return 0.5625f - (x3 / 6.0f - 3.0f * x2 * 0.25f + 1.125f * x);
    }
    if (x > -0.5f) {
        return 0.5f - (0.75f * x - x3 / 3.0f);
    }
    return 0.4375f + (-x3 / 6.0f - 3.0f * x2 * 0.25f - 1.125f * x);
}

// Coverage across one axis: each pixel's value from its centre's distance inside the nearer edge.
std::vector<uint8_t> axisProfile(float lo, float hi, int first, int count, float sigma, int profileSize) {
    int centre = profileSize >> 1;
    float scale = 1.0f / (2 * sigma);
    std::vector<uint8_t> values(count);
    for (int i = 0; i < count; ++i) {
        float pixelCentre = static_cast<float>(first + i) + 0.5f;
        float inside = std::min(pixelCentre - lo, hi - pixelCentre);
        int index = static_cast<int>(std::floor(static_cast<float>(centre) - inside));
        if (index <= 0) {
            values[i] = 255;
        } else if (index >= profileSize) {
            values[i] = 0;
        } else {
            float integral = gaussianIntegral((static_cast<float>(centre - index) - 0.5f) * scale);
            values[i] = static_cast<uint8_t>(255 - static_cast<uint8_t>(255.0f * integral));
        }
    }
    return values;
}

} // namespace

bool blurRectMask(const SkRect& rect, float sigma, SkBitmap* out, SkIRect* outBounds) {
    int profileSize = static_cast<int>(std::ceil(6 * sigma));
    int pad = profileSize / 2;
    float minSide = static_cast<float>(2 * pad + 3);
    if (!(rect.width() >= minSide && rect.height() >= minSide)) {
        return false;
    }
    *outBounds = rect.roundOut().makeOutset(pad, pad);
    if (!out->tryAllocPixels(SkImageInfo::MakeA8(outBounds->width(), outBounds->height()))) {
        return false;
    }
    std::vector<uint8_t> across =
        axisProfile(rect.fLeft, rect.fRight, outBounds->fLeft, outBounds->width(), sigma, profileSize);
    std::vector<uint8_t> down =
        axisProfile(rect.fTop, rect.fBottom, outBounds->fTop, outBounds->height(), sigma, profileSize);
    for (int y = 0; y < outBounds->height(); ++y) {
        uint8_t* row = out->getAddr8(0, y);
        for (int x = 0; x < outBounds->width(); ++x) {
            row[x] = static_cast<uint8_t>(across[x] * down[y] / 255);
        }
    }
    return true;
}

} // namespace skc
