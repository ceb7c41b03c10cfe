#include "core/util/NoiseGenerator.h"

#include "core/util/NoiseMath.h"
#include "core/util/NoiseTables.h"
#include "core/util/RandomDraw.h"

#include <bit>
#include <cmath>

using namespace orrery::noise;

namespace {

struct Gradient {
    double x;
    double y;
    double z;
};

constexpr Gradient kGradients[12] = {
    {1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
    {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
};

constexpr double kF2 = 0.3660254037844386;
constexpr double kG2 = 0.21132486540518713;
constexpr double kF3 = 0.3333333333333333;
constexpr double kG3 = 0.16666666666666666;
constexpr double kTwoG2 = 0.42264973081037427;
constexpr double kTwoG3 = 0.3333333333333333;
constexpr double kThreeG3 = 0.5;

double power4(double w) {
    const double w2 = w * w;
    return w2 * w2;
}

int32_t whiteBits(double v) {
    const auto w = static_cast<int32_t>(static_cast<uint32_t>(std::bit_cast<uint64_t>(v)));
    return w ^ (w >> 16);
}

} // namespace

NoiseGenerator::NoiseGenerator() {
    setSeed(1337);
    calculateFractalBounding();
}

void NoiseGenerator::setSeed(int32_t seed) {
    m_seed = seed;
    std::mt19937 twister(static_cast<uint32_t>(seed));
    for (int i = 0; i < 256; ++i)
        m_permutation[i] = static_cast<uint8_t>(i);
    // The very first exchange can draw entry 256 before anything wrote it; give it the
    // mirror of entry 0 so the tables depend on the seed alone.
    m_permutation[256] = 0;
    for (uint32_t j = 0; j < 256; ++j) {
        const uint32_t k = j + orrery::drawInclusive(twister, 256 - j);
        const uint8_t a = m_permutation[k];
        const uint8_t b = m_permutation[j];
        m_permutation[j + 256] = a;
        m_permutation[j] = a;
        m_permutation[k] = b;
        m_permutationMod12[j] = static_cast<uint8_t>(m_permutation[j] % 12);
        m_permutationMod12[j + 256] = m_permutationMod12[j];
    }
}

void NoiseGenerator::setOctaves(int32_t octaves) {
    m_octaves = octaves;
    calculateFractalBounding();
}

void NoiseGenerator::setGain(double gain) {
    m_gain = gain;
    calculateFractalBounding();
}

void NoiseGenerator::calculateFractalBounding() {
    // Single precision on purpose: stored scenes were rendered with this normaliser.
    float amp = static_cast<float>(m_gain);
    float sum = 1.0f;
    for (int32_t i = 1; i < m_octaves; ++i) {
        sum += amp;
        amp = static_cast<float>(static_cast<double>(amp) * m_gain);
    }
    m_fractalBounding = static_cast<double>(1.0f / sum);
}

int32_t NoiseGenerator::index2(uint8_t offset, int32_t x, int32_t y) const {
    return m_permutation[(x & 255) + m_permutation[(y & 255) + offset]];
}

int32_t NoiseGenerator::index3(uint8_t offset, int32_t x, int32_t y, int32_t z) const {
    return m_permutation[(x & 255) + m_permutation[(y & 255) + m_permutation[(z & 255) + offset]]];
}

int32_t NoiseGenerator::gradIndex2(uint8_t offset, int32_t x, int32_t y) const {
    return m_permutationMod12[(x & 255) + m_permutation[(y & 255) + offset]];
}

int32_t NoiseGenerator::gradIndex3(uint8_t offset, int32_t x, int32_t y, int32_t z) const {
    return m_permutationMod12[(x & 255) + m_permutation[(y & 255) + m_permutation[(z & 255) + offset]]];
}

double NoiseGenerator::fade(double t) const {
    switch (m_interpolation) {
    case Hermite:
        return t * t * (3 - 2 * t);
    case Quintic:
        return t * t * t * ((6 * t - 15) * t + 10);
    default:
        return t;
    }
}

uint8_t NoiseGenerator::octaveOffset(int32_t octave) const {
    // Past 512 octaves the offsets repeat.
    return m_permutation[static_cast<uint32_t>(octave) & 511u];
}

template <typename Kernel, typename... Coords>
double NoiseGenerator::fractal(Kernel kernel, Coords... coords) const {
    auto sample = [&](int32_t octave) {
        const double n = (this->*kernel)(octaveOffset(octave), coords...);
        switch (m_fractalType) {
        case Billow:
            return std::abs(n) * 2 - 1;
        case Ridged:
            return 1 - std::abs(n);
        default:
            return n;
        }
    };
    double sum = sample(0);
    double amp = 1;
    for (int32_t i = 1; i < m_octaves; ++i) {
        ((coords *= m_lacunarity), ...);
        amp *= m_gain;
        if (m_fractalType == Ridged)
            sum -= sample(i) * amp;
        else
            sum += sample(i) * amp;
    }
    return m_fractalType == Ridged ? sum : sum * m_fractalBounding;
}

double NoiseGenerator::getNoise2D(double x, double y) const {
    if (static_cast<uint32_t>(m_noiseType) > 9)
        return 0.0;
    x *= m_frequency;
    y *= m_frequency;
    switch (m_noiseType) {
    case Value:
        return value2D(0, x, y);
    case ValueFractal:
        return fractal(&NoiseGenerator::value2D, x, y);
    case Perlin:
        return perlin2D(0, x, y);
    case PerlinFractal:
        return fractal(&NoiseGenerator::perlin2D, x, y);
    case Simplex:
        return simplex2D(0, x, y);
    case SimplexFractal:
        return fractal(&NoiseGenerator::simplex2D, x, y);
    case Cellular:
        return static_cast<uint32_t>(m_cellularType) <= 2 ? cellular2D(x, y) : cellularTwoDistances2D(x, y);
    case White:
        return white2D(x, y);
    case Cubic:
        return cubic2D(0, x, y);
    case CubicFractal:
        return fractal(&NoiseGenerator::cubic2D, x, y);
    }
    return 0.0;
}

double NoiseGenerator::getNoise3D(double x, double y, double z) const {
    if (static_cast<uint32_t>(m_noiseType) > 9)
        return 0.0;
    x *= m_frequency;
    y *= m_frequency;
    z *= m_frequency;
    switch (m_noiseType) {
    case Value:
        return value3D(0, x, y, z);
    case ValueFractal:
        return fractal(&NoiseGenerator::value3D, x, y, z);
    case Perlin:
        return perlin3D(0, x, y, z);
    case PerlinFractal:
        return fractal(&NoiseGenerator::perlin3D, x, y, z);
    case Simplex:
        return simplex3D(0, x, y, z);
    case SimplexFractal:
        return fractal(&NoiseGenerator::simplex3D, x, y, z);
    case Cellular:
        return static_cast<uint32_t>(m_cellularType) <= 2 ? cellular3D(x, y, z)
                                                          : cellularTwoDistances3D(x, y, z);
    case White:
        return white3D(x, y, z);
    case Cubic:
        return cubic3D(0, x, y, z);
    case CubicFractal:
        return fractal(&NoiseGenerator::cubic3D, x, y, z);
    }
    return 0.0;
}

double NoiseGenerator::getSimplex2D(double x, double y) const {
    return simplex2D(0, x * m_frequency, y * m_frequency);
}

double NoiseGenerator::getSimplex3D(double x, double y, double z) const {
    return simplex3D(0, x * m_frequency, y * m_frequency, z * m_frequency);
}

double NoiseGenerator::value2D(uint8_t o, double x, double y) const {
    const auto [x0, x1, xd] = latticeAxis(x);
    const auto [y0, y1, yd] = latticeAxis(y);
    const double xs = fade(xd);
    const double ys = fade(yd);
    auto v = [&](int32_t a, int32_t b) { return kValueTable[index2(o, a, b)]; };
    return lerp(lerp(v(x0, y0), v(x1, y0), xs), lerp(v(x0, y1), v(x1, y1), xs), ys);
}

double NoiseGenerator::value3D(uint8_t o, double x, double y, double z) const {
    const auto [x0, x1, xd] = latticeAxis(x);
    const auto [y0, y1, yd] = latticeAxis(y);
    const auto [z0, z1, zd] = latticeAxis(z);
    const double xs = fade(xd);
    const double ys = fade(yd);
    const double zs = fade(zd);
    auto v = [&](int32_t a, int32_t b, int32_t c) { return kValueTable[index3(o, a, b, c)]; };
    const double near =
        lerp(lerp(v(x0, y0, z0), v(x1, y0, z0), xs), lerp(v(x0, y1, z0), v(x1, y1, z0), xs), ys);
    const double far =
        lerp(lerp(v(x0, y0, z1), v(x1, y0, z1), xs), lerp(v(x0, y1, z1), v(x1, y1, z1), xs), ys);
    return lerp(near, far, zs);
}

double NoiseGenerator::perlin2D(uint8_t o, double x, double y) const {
    const auto [x0, x1, xd0] = latticeAxis(x);
    const auto [y0, y1, yd0] = latticeAxis(y);
    const double xd1 = xd0 - 1;
    const double yd1 = yd0 - 1;
    const double xs = fade(xd0);
    const double ys = fade(yd0);
    auto term = [&](int32_t a, int32_t b, double dx, double dy) {
        const Gradient& g = kGradients[gradIndex2(o, a, b)];
        return g.x * dx + g.y * dy;
    };
    return lerp(lerp(term(x0, y0, xd0, yd0), term(x1, y0, xd1, yd0), xs),
                lerp(term(x0, y1, xd0, yd1), term(x1, y1, xd1, yd1), xs), ys);
}

double NoiseGenerator::perlin3D(uint8_t o, double x, double y, double z) const {
    const auto [x0, x1, xd0] = latticeAxis(x);
    const auto [y0, y1, yd0] = latticeAxis(y);
    const auto [z0, z1, zd0] = latticeAxis(z);
    const double xd1 = xd0 - 1;
    const double yd1 = yd0 - 1;
    const double zd1 = zd0 - 1;
    const double xs = fade(xd0);
    const double ys = fade(yd0);
    const double zs = fade(zd0);
    auto term = [&](int32_t a, int32_t b, int32_t c, double dx, double dy, double dz) {
        const Gradient& g = kGradients[gradIndex3(o, a, b, c)];
        return g.x * dx + g.y * dy + g.z * dz;
    };
    const double near = lerp(lerp(term(x0, y0, z0, xd0, yd0, zd0), term(x1, y0, z0, xd1, yd0, zd0), xs),
                             lerp(term(x0, y1, z0, xd0, yd1, zd0), term(x1, y1, z0, xd1, yd1, zd0), xs), ys);
    const double far = lerp(lerp(term(x0, y0, z1, xd0, yd0, zd1), term(x1, y0, z1, xd1, yd0, zd1), xs),
                            lerp(term(x0, y1, z1, xd0, yd1, zd1), term(x1, y1, z1, xd1, yd1, zd1), xs), ys);
    return lerp(near, far, zs);
}

double NoiseGenerator::simplex2D(uint8_t o, double x, double y) const {
    const double s = (x + y) * kF2;
    const int32_t i = floorToInt(x + s);
    const int32_t j = floorToInt(y + s);
    const double t = static_cast<double>(wrapAdd(i, j)) * kG2;
    const double x0 = x - (i - t);
    const double y0 = y - (j - t);
    const int32_t i1 = x0 > y0 ? 1 : 0;
    const int32_t j1 = x0 > y0 ? 0 : 1;
    const double x1 = x0 - i1 + kG2;
    const double y1 = y0 - j1 + kG2;
    const double x2 = x0 - 1 + kTwoG2;
    const double y2 = y0 - 1 + kTwoG2;
    auto corner = [&](double xc, double yc, int32_t di, int32_t dj) {
        const double w = 0.5 - xc * xc - yc * yc;
        if (w < 0)
            return 0.0;
        const Gradient& g = kGradients[gradIndex2(o, wrapAdd(i, di), wrapAdd(j, dj))];
        return power4(w) * (g.x * xc + g.y * yc);
    };
    return 70 * (corner(x0, y0, 0, 0) + corner(x1, y1, i1, j1) + corner(x2, y2, 1, 1));
}

double NoiseGenerator::simplex3D(uint8_t o, double x, double y, double z) const {
    const double s = (x + y + z) * kF3;
    const int32_t i = floorToInt(x + s);
    const int32_t j = floorToInt(y + s);
    const int32_t k = floorToInt(z + s);
    const double t = static_cast<double>(wrapAdd(wrapAdd(i, j), k)) * kG3;
    const double x0 = x - (i - t);
    const double y0 = y - (j - t);
    const double z0 = z - (k - t);
    int32_t i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    auto corner = [&](double xc, double yc, double zc, int32_t di, int32_t dj, int32_t dk) {
        const double w = 0.6 - xc * xc - yc * yc - zc * zc;
        if (w < 0)
            return 0.0;
        const Gradient& g = kGradients[gradIndex3(o, wrapAdd(i, di), wrapAdd(j, dj), wrapAdd(k, dk))];
        return power4(w) * (g.x * xc + g.y * yc + g.z * zc);
    };
    const double n0 = corner(x0, y0, z0, 0, 0, 0);
    const double n1 = corner(x0 - i1 + kG3, y0 - j1 + kG3, z0 - k1 + kG3, i1, j1, k1);
    const double n2 = corner(x0 - i2 + kTwoG3, y0 - j2 + kTwoG3, z0 - k2 + kTwoG3, i2, j2, k2);
    const double n3 = corner(x0 - 1 + kThreeG3, y0 - 1 + kThreeG3, z0 - 1 + kThreeG3, 1, 1, 1);
    return 32 * (n0 + n1 + n2 + n3);
}

double NoiseGenerator::cubic2D(uint8_t o, double x, double y) const {
    const int32_t x1 = floorToInt(x);
    const int32_t y1 = floorToInt(y);
    const double xs = x - x1;
    const double ys = y - y1;
    auto row = [&](int32_t dy) {
        const int32_t b = wrapAdd(y1, dy);
        auto v = [&](int32_t dx) { return kValueTable[index2(o, wrapAdd(x1, dx), b)]; };
        return cubicLerp(v(-1), v(0), v(1), v(2), xs);
    };
    return cubicLerp(row(-1), row(0), row(1), row(2), ys) * 0.4444444444444444;
}

double NoiseGenerator::cubic3D(uint8_t o, double x, double y, double z) const {
    const int32_t x1 = floorToInt(x);
    const int32_t y1 = floorToInt(y);
    const int32_t z1 = floorToInt(z);
    const double xs = x - x1;
    const double ys = y - y1;
    const double zs = z - z1;
    auto row = [&](int32_t dy, int32_t dz) {
        const int32_t b = wrapAdd(y1, dy);
        const int32_t c = wrapAdd(z1, dz);
        auto v = [&](int32_t dx) { return kValueTable[index3(o, wrapAdd(x1, dx), b, c)]; };
        return cubicLerp(v(-1), v(0), v(1), v(2), xs);
    };
    auto plane = [&](int32_t dz) { return cubicLerp(row(-1, dz), row(0, dz), row(1, dz), row(2, dz), ys); };
    return cubicLerp(plane(-1), plane(0), plane(1), plane(2), zs) * 0.2962962962962963;
}

double NoiseGenerator::white2D(double x, double y) const {
    return coordHash2(m_seed, whiteBits(x), whiteBits(y));
}

double NoiseGenerator::white3D(double x, double y, double z) const {
    return coordHash3(m_seed, whiteBits(x), whiteBits(y), whiteBits(z));
}
