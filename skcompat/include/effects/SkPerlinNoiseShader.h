#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkShader.h"
#include "include/core/SkSize.h"

// SVG's feTurbulence noise as a shader: four channels of Perlin noise summed over octaves, each octave
// at twice the frequency and half the weight of the one before.
class SK_API SkPerlinNoiseShader {
public:
    // The signed noise mapped to 0..1 ((sum + 1) / 2). With tileSize the frequencies are nudged so the
    // noise repeats seamlessly over tiles of that size. Null for negative or non-finite frequencies, a
    // negative octave count or tile size, or a non-finite seed.
    static sk_sp<SkShader> MakeFractalNoise(SkScalar baseFrequencyX, SkScalar baseFrequencyY, int numOctaves,
                                            SkScalar seed, const SkISize* tileSize = nullptr);
    // The sum of the noise's magnitudes.
    static sk_sp<SkShader> MakeTurbulence(SkScalar baseFrequencyX, SkScalar baseFrequencyY, int numOctaves,
                                          SkScalar seed, const SkISize* tileSize = nullptr);
};
