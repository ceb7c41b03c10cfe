#pragma once

#include "core/nodes/BehaviourNode.h"

#include <optional>

// Drives a value with a periodic wave (sine, cosine, tangent, square, triangle or saw) between a minimum
// and a maximum over time, staggered per evaluated index; as a deformer it moves every mesh point by a
// wave that travels along the path. Strength and falloffs weigh the result.
class oscillatorBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Wave;

    void oscillate(Var& out, InputManager& manager);
    void oscillateValue(Var& out, const Wave& wave, bool strengthToZero) const;
    void oscillateMesh(PolyMesh& mesh, const Wave& wave, bool useNormals, std::optional<double> rest) const;
};
