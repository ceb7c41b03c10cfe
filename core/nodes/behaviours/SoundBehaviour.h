#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/nodes/behaviours/CountLimit.h"

#include <vector>

namespace orrery {

// Adds the second list to the first element by element when both have the same non-zero length.
void accumulateBands(std::vector<float>& sum, const std::vector<float>& levels);

} // namespace orrery

// Turns the spectrum of an audio asset at the current frame into motion: a number gets the level of the
// band chosen by the evaluated index, or the mean of all bands, scaled by strength and falloff; a mesh
// has its points pushed along their normals, runs of points following consecutive bands. Levels are
// averaged over extra windows between frames and over earlier frames, cut below a fraction of the
// loudest, and bands switched off in an equaliser curve are left out. "maxDb" gives the file's loudest
// mean level (kept in the evaluation record) and "length" its length in frames.
class soundBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void computeLevel(Var& out, InputManager& manager);
    void computeMaxDb(Var& out, InputManager& manager);
    void computeLength(Var& out, InputManager& manager);
    int bandCount(InputManager& manager);

    orrery::CountLimit bands{"sound bands", 512};
    orrery::CountLimit windows{"sound analysis windows per evaluation", 4'096};
};
