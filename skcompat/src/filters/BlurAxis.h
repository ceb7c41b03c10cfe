#pragma once

#include <cstdint>
#include <vector>

namespace skc {

// skia's blur along one axis, reproduced so pixels match. When either axis's sigma is 2 or more, both
// take three box filters of window floor(sigma * 3 * sqrt(2 pi) / 4 + 0.5) (for an even window two
// boxes shifted half a pixel either way and one box a pixel wider), summed exactly and rounded once.
// Otherwise image filters take an exact Gaussian of radius ceil(3 sigma) with float weights, and mask
// filters the discrete (Bessel) Gaussian cut where a weight falls below 1%, with 16-bit weights, and no
// blur at all up to a third of a pixel. Sigmas are capped at skia's limits: 532 for images, 128 for
// masks.
class BlurAxis {
public:
    enum class Kind { kImage, kMask };
    static constexpr float kMaxImageSigma = 532;
    static constexpr float kMaxMaskSigma = 128;

    // boxes: whether the blur this axis belongs to takes box filters (see BoxesFor).
    BlurAxis(float sigma, Kind kind, bool boxes);
    static bool BoxesFor(float sigmaX, float sigmaY) { return sigmaX >= 2 || sigmaY >= 2; }

    // Whether the blur leaves values as they are.
    bool isIdentity() const { return fIdentity; }
    // Pixels an output pixel reads on each side of its own position.
    int radius() const { return fRadius; }

    // Blurs steps of `lanes` 8-bit values, stored step after step. Output step i is centred on input
    // step i + inOffset; input steps outside [0, inCount) read as 0. inStride and outStride are the
    // distances between steps in bytes.
    void blur(const uint8_t* in, int inCount, int inStride, int inOffset, uint8_t* out, int outCount,
              int outStride, int lanes) const;

private:
    template <typename Sum>
    void boxes(const uint8_t* in, int inCount, int inStride, int inOffset, uint8_t* out, int outCount,
               int outStride, int lanes) const;

    bool fIdentity = true;
    int fRadius = 0;
    template <typename Weight>
    void convolve(const std::vector<Weight>& weights, const uint8_t* in, int inCount, int inStride,
                  int inOffset, uint8_t* out, int outCount, int outStride, int lanes) const;

    // Small sigmas: weights from -radius to radius, as floats (images) or 16-bit fractions (masks).
    std::vector<float> fWeights;
    std::vector<uint32_t> fFixedWeights;
    // Box filters: the three windows and the divisor as a 32-bit fixed-point reciprocal.
    int fWindows[3] = {0, 0, 0};
    uint64_t fDivisor = 1;
    uint64_t fReciprocal = 0;
};

} // namespace skc
