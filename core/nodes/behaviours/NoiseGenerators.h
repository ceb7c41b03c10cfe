#pragma once

#include "core/nodes/behaviours/NoiseBase.h"

// The noise generator node types; they differ in the kind of noise they set on the shared generator.

// Fractal simplex noise.
class simplexNoise : public noiseBase {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Fractal value noise.
class valueNoise : public noiseBase {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Fractal cubic noise.
class cubicNoise : public noiseBase {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Fractal simplex noise read as an angle from 0 to 2 pi over a slower field, for flow directions.
class flowFieldNoise : public noiseBase {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Cellular noise: per-cell values, distances to the cell points or the lookup noise at them.
class cellularNoise : public noiseBase {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
