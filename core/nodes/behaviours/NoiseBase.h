#pragma once

#include "core/nodes/ElementNode.h"
#include "core/util/NoiseGenerator.h"
#include "core/values/Num.h"

#include <vector>

class PolyMesh;

namespace orrery {
struct Path;
}

// The shared part of the noise generator nodes: a consumer pulls "out" into its own value, with its
// strength, normals, strength-to-zero and falloff weights on the evaluation chain, and the node replaces
// the value with coherent noise of the same type: single values sampled at fixed places, list elements
// at their own values, mesh points displaced by noise at each point. Every node samples the same noise
// field (seed 1337); position, time, index and offsets set uses apart. The settings of the running
// evaluation are kept on the node, so one node serves one evaluation at a time.
class noiseBase : public ElementNode {
public:
    void reconfigure() override;
    void setup() override;

protected:
    // The settings of the evaluation; an attribute pull that brings nothing keeps the previous value.
    struct Settings {
        num2<double> noisePosition{0.0, 0.0};
        double minimum = 0;
        double maximum = 0;
        double frequency = 0;
        bool separateChannels = false;
        bool usePosition = true;
        double offset = 0;
        double time = 0;
        double timeScale = 1.0;
        int fractalType = 0;
        int interpolation = 0;
        double index = 0;
        double strength = 0;
        bool useNormals = false;
        bool strengthToZero = true;
        std::vector<double> falloffs;
        bool curl = false;
        double stagger = 0;
        bool useIndex = true;
        bool looping = false;
        int loopLength = 0;
        double loopStep = 0;
    };

    void pullSettings(InputManager& manager);
    void applyNoise(Var& out);
    // Pulls "octaves", "lacunarity", "gain", "curlAmplitude" and "curl" and sets the generator's fractal
    // sum and warp from them.
    void pullFractalSettings(InputManager& manager);

    NoiseGenerator generator;
    NoiseGenerator lookupGenerator;
    Settings settings;

private:
    double sample2D(double x, double y) const;
    double sample3D(double x, double y, double z) const;
    // Raw noise in -1..1 mapped into the range, scaled by the strength and offset.
    double remap(double n) const;
    // The strength and first falloff weight applied once more.
    double weighted(double n) const;
    double samplePoint(int i) const;
    void deformMesh(PolyMesh& mesh);
    // The loop length in effect: 0 when not looping, also when the length truncates to 0.
    int loopLength() const;

    // The geometry being deformed; set only during deformMesh.
    orrery::Path* samplePath = nullptr;
    int octaves = 3;
    double lacunarity = 2.0;
    double gain = 0.5;
    double curlAmplitude = 1.0;
};
