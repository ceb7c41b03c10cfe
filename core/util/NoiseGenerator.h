#pragma once

#include <array>
#include <cstdint>

// Seeded coherent noise over 2-D and 3-D coordinates: value, gradient, simplex,
// cubic, cellular and white noise, single or summed over octaves, and a fractal
// domain warp. The result depends only on the seed and the settings, bit for bit.
class NoiseGenerator {
public:
    enum NoiseInterpolation : int32_t { Linear = 0, Hermite = 1, Quintic = 2 };
    enum NoiseType : int32_t {
        Value = 0,
        ValueFractal = 1,
        Perlin = 2,
        PerlinFractal = 3,
        Simplex = 4,
        SimplexFractal = 5,
        Cellular = 6,
        White = 7,
        Cubic = 8,
        CubicFractal = 9,
    };
    enum FractalType : int32_t { Fbm = 0, Billow = 1, Ridged = 2 };
    enum CellularDistance : int32_t { Euclidean = 0, Manhattan = 1, Hybrid = 2 };
    enum CellularType : int32_t {
        NearestValue = 0,
        NearestLookup = 1,
        NearestDistance = 2,
        SecondDistance = 3,
        DistanceSum = 4,
        DistanceDifference = 5,
        DistanceProduct = 6,
        DistanceRatio = 7,
    };

    NoiseGenerator();

    void setSeed(int32_t seed);
    void setFrequency(double frequency) { m_frequency = frequency; }
    void setInterpolation(NoiseInterpolation interpolation) { m_interpolation = interpolation; }
    void setNoiseType(NoiseType noiseType) { m_noiseType = noiseType; }
    void setOctaves(int32_t octaves);
    void setLacunarity(double lacunarity) { m_lacunarity = lacunarity; }
    void setGain(double gain);
    void setFractalType(FractalType fractalType) { m_fractalType = fractalType; }
    void calculateFractalBounding();

    void setDistanceFunction(CellularDistance distanceFunction) { m_distanceFunction = distanceFunction; }
    void setCellularType(CellularType cellularType) { m_cellularType = cellularType; }
    // Not owned; sampled by NearestLookup and must not lead back to this generator.
    void setLookup(NoiseGenerator* lookup) { m_lookup = lookup; }
    void setJitter(double jitter) { m_jitter = jitter; }
    void setPerturbAmplitude(double amplitude) { m_perturbAmplitude = amplitude; }

    int32_t seed() const { return m_seed; }
    double fractalBounding() const { return m_fractalBounding; }
    const std::array<uint8_t, 512>& permutation() const { return m_permutation; }

    double getNoise2D(double x, double y) const;
    double getNoise3D(double x, double y, double z) const;
    double getSimplex2D(double x, double y) const;
    double getSimplex3D(double x, double y, double z) const;

    // Moves the point in place; the caller samples the moved point afterwards.
    void gradientPerturbFractal2D(double& x, double& y) const;
    void gradientPerturbFractal3D(double& x, double& y, double& z) const;

private:
    int32_t index2(uint8_t offset, int32_t x, int32_t y) const;
    int32_t index3(uint8_t offset, int32_t x, int32_t y, int32_t z) const;
    int32_t gradIndex2(uint8_t offset, int32_t x, int32_t y) const;
    int32_t gradIndex3(uint8_t offset, int32_t x, int32_t y, int32_t z) const;
    double fade(double t) const;
    uint8_t octaveOffset(int32_t octave) const;

    // Sums the octaves of a kernel (a pointer to one of the members below).
    template <typename Kernel, typename... Coords> double fractal(Kernel kernel, Coords... coords) const;

    double value2D(uint8_t offset, double x, double y) const;
    double value3D(uint8_t offset, double x, double y, double z) const;
    double perlin2D(uint8_t offset, double x, double y) const;
    double perlin3D(uint8_t offset, double x, double y, double z) const;
    double simplex2D(uint8_t offset, double x, double y) const;
    double simplex3D(uint8_t offset, double x, double y, double z) const;
    double cubic2D(uint8_t offset, double x, double y) const;
    double cubic3D(uint8_t offset, double x, double y, double z) const;
    double white2D(double x, double y) const;
    double white3D(double x, double y, double z) const;

    double cellularDistance(double dx, double dy, double dz) const;
    // Calls visit(lattice coordinates..., cell offset, distance) for the 9 or 27 feature
    // points around a sample, lowest x first, then y, then z.
    template <typename Visit> void forEachCell2D(double x, double y, Visit visit) const;
    template <typename Visit> void forEachCell3D(double x, double y, double z, Visit visit) const;
    double cellular2D(double x, double y) const;
    double cellular3D(double x, double y, double z) const;
    double cellularTwoDistances2D(double x, double y) const;
    double cellularTwoDistances3D(double x, double y, double z) const;
    double combineDistances(const std::array<double, 4>& slots) const;
    void perturbOctave2D(uint8_t offset, double amplitude, double frequency, double& x, double& y) const;
    void perturbOctave3D(uint8_t offset, double amplitude, double frequency, double& x, double& y,
                         double& z) const;

    std::array<uint8_t, 512> m_permutation{};
    std::array<uint8_t, 512> m_permutationMod12{};
    int32_t m_seed = 1337;
    double m_frequency = 0.01;
    NoiseInterpolation m_interpolation = Quintic;
    NoiseType m_noiseType = Simplex;
    int32_t m_octaves = 3;
    double m_lacunarity = 2.0;
    double m_gain = 0.5;
    FractalType m_fractalType = Fbm;
    double m_fractalBounding = 0.5714285969734192;
    CellularDistance m_distanceFunction = Euclidean;
    CellularType m_cellularType = NearestValue;
    NoiseGenerator* m_lookup = nullptr;
    int32_t m_distanceIndex0 = 0;
    int32_t m_distanceIndex1 = 1;
    double m_jitter = 0.45;
    double m_perturbAmplitude = 1.0;
};
