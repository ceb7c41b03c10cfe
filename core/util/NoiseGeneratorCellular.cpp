#include "core/util/NoiseGenerator.h"

#include "core/util/NoiseMath.h"
#include "core/util/NoiseTables.h"

#include <cmath>

using namespace orrery::noise;

namespace {

constexpr double kFar = 999999;

// Keeps slots[0..top] as the smallest distances seen, ascending.
void insertDistance(std::array<double, 4>& slots, int32_t top, double d) {
    for (int32_t i = top; i > 0; --i)
        slots[i] = std::fmax(std::fmin(slots[i], d), slots[i - 1]);
    slots[0] = std::fmin(slots[0], d);
}

} // namespace

double NoiseGenerator::cellularDistance(double dx, double dy, double dz) const {
    const double euclidean = dx * dx + dy * dy + dz * dz;
    const double manhattan = std::abs(dx) + std::abs(dy) + std::abs(dz);
    switch (m_distanceFunction) {
    case Euclidean:
        return euclidean;
    case Manhattan:
        return manhattan;
    default:
        return euclidean + manhattan;
    }
}

template <typename Visit> void NoiseGenerator::forEachCell2D(double x, double y, Visit visit) const {
    const int32_t xr = roundToInt(x);
    const int32_t yr = roundToInt(y);
    for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t xi = wrapAdd(xr, dx);
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const int32_t yi = wrapAdd(yr, dy);
            const CellOffset2& cell = kCellOffsets2[index2(0, xi, yi)];
            visit(xi, yi, cell, cellularDistance(xi - x + cell.x * m_jitter, yi - y + cell.y * m_jitter, 0));
        }
    }
}

template <typename Visit>
void NoiseGenerator::forEachCell3D(double x, double y, double z, Visit visit) const {
    const int32_t xr = roundToInt(x);
    const int32_t yr = roundToInt(y);
    const int32_t zr = roundToInt(z);
    for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t xi = wrapAdd(xr, dx);
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const int32_t yi = wrapAdd(yr, dy);
            for (int32_t dz = -1; dz <= 1; ++dz) {
                const int32_t zi = wrapAdd(zr, dz);
                const CellOffset3& cell = kCellOffsets3[index3(0, xi, yi, zi)];
                visit(xi, yi, zi, cell,
                      cellularDistance(xi - x + cell.x * m_jitter, yi - y + cell.y * m_jitter,
                                       zi - z + cell.z * m_jitter));
            }
        }
    }
}

double NoiseGenerator::cellular2D(double x, double y) const {
    // A tie keeps the cell visited first.
    double best = kFar;
    int32_t xc = 0;
    int32_t yc = 0;
    CellOffset2 nearest{0, 0};
    forEachCell2D(x, y, [&](int32_t xi, int32_t yi, const CellOffset2& cell, double d) {
        if (d < best) {
            best = d;
            xc = xi;
            yc = yi;
            nearest = cell;
        }
    });
    switch (m_cellularType) {
    case NearestValue:
        return coordHash2(m_seed, xc, yc);
    case NearestLookup:
        return m_lookup ? m_lookup->getNoise2D(xc + nearest.x * m_jitter, yc + nearest.y * m_jitter) : 0.0;
    default:
        return best;
    }
}

double NoiseGenerator::cellular3D(double x, double y, double z) const {
    double best = kFar;
    int32_t xc = 0;
    int32_t yc = 0;
    int32_t zc = 0;
    CellOffset3 nearest{0, 0, 0};
    forEachCell3D(x, y, z, [&](int32_t xi, int32_t yi, int32_t zi, const CellOffset3& cell, double d) {
        if (d < best) {
            best = d;
            xc = xi;
            yc = yi;
            zc = zi;
            nearest = cell;
        }
    });
    switch (m_cellularType) {
    case NearestValue:
        return coordHash3(m_seed, xc, yc, zc);
    case NearestLookup:
        return m_lookup ? m_lookup->getNoise3D(xc + nearest.x * m_jitter, yc + nearest.y * m_jitter,
                                               zc + nearest.z * m_jitter)
                        : 0.0;
    default:
        return best;
    }
}

double NoiseGenerator::combineDistances(const std::array<double, 4>& slots) const {
    const double low = slots[m_distanceIndex0];
    const double high = slots[m_distanceIndex1];
    switch (m_cellularType) {
    case SecondDistance:
        return high;
    case DistanceSum:
        return high + low;
    case DistanceDifference:
        return high - low;
    case DistanceProduct:
        return high * low;
    case DistanceRatio:
        return low / high;
    default:
        return 0.0;
    }
}

double NoiseGenerator::cellularTwoDistances2D(double x, double y) const {
    std::array<double, 4> slots{kFar, kFar, kFar, kFar};
    forEachCell2D(x, y, [&](int32_t, int32_t, const CellOffset2&, double d) {
        insertDistance(slots, m_distanceIndex1, d);
    });
    return combineDistances(slots);
}

double NoiseGenerator::cellularTwoDistances3D(double x, double y, double z) const {
    std::array<double, 4> slots{kFar, kFar, kFar, kFar};
    forEachCell3D(x, y, z, [&](int32_t, int32_t, int32_t, const CellOffset3&, double d) {
        insertDistance(slots, m_distanceIndex1, d);
    });
    return combineDistances(slots);
}

void NoiseGenerator::gradientPerturbFractal2D(double& x, double& y) const {
    double amp = m_perturbAmplitude * m_fractalBounding;
    double freq = m_frequency;
    perturbOctave2D(octaveOffset(0), amp, freq, x, y);
    for (int32_t i = 1; i < m_octaves; ++i) {
        freq *= m_lacunarity;
        amp *= m_gain;
        perturbOctave2D(octaveOffset(i), amp, freq, x, y);
    }
}

void NoiseGenerator::gradientPerturbFractal3D(double& x, double& y, double& z) const {
    double amp = m_perturbAmplitude * m_fractalBounding;
    double freq = m_frequency;
    perturbOctave3D(octaveOffset(0), amp, freq, x, y, z);
    for (int32_t i = 1; i < m_octaves; ++i) {
        freq *= m_lacunarity;
        amp *= m_gain;
        perturbOctave3D(octaveOffset(i), amp, freq, x, y, z);
    }
}

void NoiseGenerator::perturbOctave2D(uint8_t o, double amp, double freq, double& x, double& y) const {
    const auto [x0, x1, xd] = latticeAxis(x * freq);
    const auto [y0, y1, yd] = latticeAxis(y * freq);
    const double xs = fade(xd);
    const double ys = fade(yd);
    auto e = [&](int32_t a, int32_t b) -> const CellOffset2& { return kCellOffsets2[index2(o, a, b)]; };
    const double lx0 = lerp(e(x0, y0).x, e(x1, y0).x, xs);
    const double ly0 = lerp(e(x0, y0).y, e(x1, y0).y, xs);
    const double lx1 = lerp(e(x0, y1).x, e(x1, y1).x, xs);
    const double ly1 = lerp(e(x0, y1).y, e(x1, y1).y, xs);
    x += lerp(lx0, lx1, ys) * amp;
    y += lerp(ly0, ly1, ys) * amp;
}

void NoiseGenerator::perturbOctave3D(uint8_t o, double amp, double freq, double& x, double& y,
                                     double& z) const {
    // Plain variables, not structured bindings: the lambdas below capture them, which clang before 16
    // does not allow for bindings.
    const LatticeAxis xAxis = latticeAxis(x * freq);
    const LatticeAxis yAxis = latticeAxis(y * freq);
    const LatticeAxis zAxis = latticeAxis(z * freq);
    const int32_t x0 = xAxis.low, x1 = xAxis.high, y0 = yAxis.low, y1 = yAxis.high, z0 = zAxis.low,
                  z1 = zAxis.high;
    const double xs = fade(xAxis.offset);
    const double ys = fade(yAxis.offset);
    const double zs = fade(zAxis.offset);
    auto e = [&](int32_t a, int32_t b, int32_t c) -> const CellOffset3& {
        return kCellOffsets3[index3(o, a, b, c)];
    };
    // Blend one component of the eight corner offsets along x, then y, then z.
    auto blend = [&](double CellOffset3::*component) {
        auto alongX = [&](int32_t b, int32_t c) {
            return lerp(e(x0, b, c).*component, e(x1, b, c).*component, xs);
        };
        const double near = lerp(alongX(y0, z0), alongX(y1, z0), ys);
        const double far = lerp(alongX(y0, z1), alongX(y1, z1), ys);
        return lerp(near, far, zs);
    };
    const double dx = blend(&CellOffset3::x);
    const double dy = blend(&CellOffset3::y);
    const double dz = blend(&CellOffset3::z);
    x += dx * amp;
    y += dy * amp;
    z += dz * amp;
}
