#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/util/QyRandom.h"

#include <cstddef>

namespace orrery {
class CompoundGraphSampler;
}

// Replaces the value it drives with seeded random numbers between "minimum" and "maximum": one number
// per channel of a number, vector or colour, one per element of a list (addressed by the element's own
// value), or, as a deformer, a random offset per mesh point. The numbers depend only on the seed, the
// evaluated item's index and sequence number and the channel, so a scene always shows the same values.
class randomBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Settings;

    void calcOut(Var& out, InputManager& manager);
    // Channel k of element e, after the graph, strength and offset.
    double randomChannels(const Settings& settings, int k, int e) const;
    bool applyToValue(Var& out, const Settings& settings) const;
    void displaceMesh(PolyMesh& mesh, const Settings& settings, size_t& counter) const;

    QyRandom random;
};
