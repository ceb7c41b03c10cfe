#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/nodes/behaviours/CountLimit.h"
#include "core/values/Num.h"

#include <cstdint>
#include <vector>

namespace orrery {

// The mesh's pieces in the order the morph pairs them: each submesh's pieces (recursively), then the mesh.
void flattenMeshes(PolyMesh& mesh, std::vector<PolyMesh*>& list);
// The smallest power of two at or above v, for v from 1 to 2^31; 0 for 0 and above 2^31.
uint32_t nextPowerOfTwo(uint32_t v);
// count samples evenly spaced in point index around the closed contour, starting offset samples in;
// flat x, y pairs. None for a count of 0 or less or an empty contour.
std::vector<double> resampleContour(const std::vector<num2<double>>& contour, int count, int offset);

// The discrete Fourier series of a sampled closed contour, per coordinate: for each frequency the
// amplitude and the phase.
struct FourierCoefficients {
    std::vector<double> xAmplitude, xPhase, xFrequency, yAmplitude, yPhase, yFrequency;
};
FourierCoefficients fourierCoefficients(const std::vector<double>& samples);

} // namespace orrery

// A deformer that reshapes the mesh toward a target shape's mesh: pieces are paired in flattened order
// and their contours by index, each pair resampled to a common power-of-two count and blended point by
// point (linear mode) or through the amplitudes and phases of their Fourier series (frequency mode,
// weighted per sample by the falloffs). Missing pieces and contours grow from, or shrink into, points.
class morphBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void morph(Var& out, InputManager& manager);

    orrery::CountLimit samplesPerContour{"morph samples per contour", 65'536};
};
