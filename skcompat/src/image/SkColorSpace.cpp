#include "include/core/SkColorSpace.h"

#include "src/image/ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using skc::ColorSpaces;
using TransferFunction = ColorSpaces::TransferFunction;

bool nearlyEqual(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

bool sameTransfer(const TransferFunction& x, const TransferFunction& y, float tolerance) {
    return nearlyEqual(x.g, y.g, tolerance) && nearlyEqual(x.a, y.a, tolerance) &&
           nearlyEqual(x.b, y.b, tolerance) && nearlyEqual(x.c, y.c, tolerance) &&
           nearlyEqual(x.d, y.d, tolerance) && nearlyEqual(x.e, y.e, tolerance) &&
           nearlyEqual(x.f, y.f, tolerance);
}

// skia snaps transfer functions within this of a named one (parameter by parameter) to it.
constexpr float kSnapTolerance = 0.001f;

} // namespace

SkColorSpace::SkColorSpace(const TransferFunction& transfer, const float toXYZD50[9]) : fTransfer(transfer) {
    std::memcpy(fToXYZD50, toXYZD50, sizeof fToXYZD50);
}

sk_sp<SkColorSpace> SkColorSpace::MakeSRGB() {
    // Shared for the life of the process.
    static SkColorSpace* const srgb = new SkColorSpace(ColorSpaces::kSRGB, ColorSpaces::kSRGBGamut);
    return sk_ref_sp(srgb);
}

sk_sp<SkColorSpace> SkColorSpace::MakeSRGBLinear() {
    static SkColorSpace* const linear = new SkColorSpace(ColorSpaces::kLinear, ColorSpaces::kSRGBGamut);
    return sk_ref_sp(linear);
}

bool SkColorSpace::isSRGB() const {
    return Equals(this, MakeSRGB().get());
}

bool SkColorSpace::gammaIsLinear() const {
    return sameTransfer(fTransfer, ColorSpaces::kLinear, kSnapTolerance);
}

bool SkColorSpace::gammaCloseToSRGB() const {
    return sameTransfer(fTransfer, ColorSpaces::kSRGB, kSnapTolerance) ||
           sameTransfer(fTransfer, ColorSpaces::Gamma(2.2f), kSnapTolerance);
}

sk_sp<SkColorSpace> SkColorSpace::makeLinearGamma() const {
    return ColorSpaces::Make(ColorSpaces::kLinear, fToXYZD50);
}

sk_sp<SkColorSpace> SkColorSpace::makeSRGBGamma() const {
    return ColorSpaces::Make(ColorSpaces::kSRGB, fToXYZD50);
}

bool SkColorSpace::Equals(const SkColorSpace* a, const SkColorSpace* b) {
    if (a == b) {
        return true;
    }
    if (!a || !b) {
        return false;
    }
    return sameTransfer(a->fTransfer, b->fTransfer, 0) &&
           std::equal(a->fToXYZD50, a->fToXYZD50 + 9, b->fToXYZD50);
}

namespace skc {

sk_sp<SkColorSpace> ColorSpaces::Make(const TransferFunction& transfer, const float toXYZD50[9]) {
    const float values[7] = {transfer.g, transfer.a, transfer.b, transfer.c,
                             transfer.d, transfer.e, transfer.f};
    if (!std::all_of(values, values + 7, [](float v) { return std::isfinite(v); }) ||
        !std::all_of(toXYZD50, toXYZD50 + 9, [](float v) { return std::isfinite(v); })) {
        return nullptr;
    }
    if (sameTransfer(transfer, kSRGB, 0) && std::equal(toXYZD50, toXYZD50 + 9, kSRGBGamut)) {
        return SkColorSpace::MakeSRGB();
    }
    if (sameTransfer(transfer, kLinear, 0) && std::equal(toXYZD50, toXYZD50 + 9, kSRGBGamut)) {
        return SkColorSpace::MakeSRGBLinear();
    }
    return sk_sp<SkColorSpace>(new SkColorSpace(transfer, toXYZD50));
}

bool ColorSpaces::GamutFromChromaticities(const float xy[8], float toXYZD50[9]) {
    // Primaries and white point in XYZ (Y = 1), then scaled so the primaries sum to the white.
    double primaries[3][3];
    for (int i = 0; i < 3; ++i) {
        double x = xy[2 * i], y = xy[2 * i + 1];
        if (!(y > 0) || !std::isfinite(x)) {
            return false;
        }
        primaries[0][i] = x / y;
        primaries[1][i] = 1;
        primaries[2][i] = (1 - x - y) / y;
    }
    double wx = xy[6], wy = xy[7];
    if (!(wy > 0) || !std::isfinite(wx)) {
        return false;
    }
    double white[3] = {wx / wy, 1, (1 - wx - wy) / wy};
    const auto det3 = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    double det = det3(primaries);
    if (std::abs(det) < 1e-12) {
        return false;
    }
    // Cramer's rule for the primaries' scales.
    double scale[3];
    for (int c = 0; c < 3; ++c) {
        double m[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) {
                m[r][k] = k == c ? white[r] : primaries[r][k];
            }
        }
        scale[c] = det3(m) / det;
    }
    double toXYZ[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            toXYZ[r][c] = primaries[r][c] * scale[c];
        }
    }
    // Bradford adaptation from the white point to D50.
    constexpr double kBradford[3][3] = {
        {0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    constexpr double kBradfordInverse[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                               {0.4323053, 0.5183603, 0.0492912},
                                               {-0.0085287, 0.0400428, 0.9684867}};
    constexpr double kD50[3] = {0.96422, 1.0, 0.82521};
    double srcCone[3], dstCone[3];
    for (int r = 0; r < 3; ++r) {
        srcCone[r] = kBradford[r][0] * white[0] + kBradford[r][1] * white[1] + kBradford[r][2] * white[2];
        dstCone[r] = kBradford[r][0] * kD50[0] + kBradford[r][1] * kD50[1] + kBradford[r][2] * kD50[2];
    }
    double adapt[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += kBradfordInverse[r][k] * (dstCone[k] / srcCone[k]) * kBradford[k][c];
            }
            adapt[r][c] = sum;
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += adapt[r][k] * toXYZ[k][c];
            }
            toXYZD50[3 * r + c] = static_cast<float>(sum);
        }
    }
    return true;
}

} // namespace skc
