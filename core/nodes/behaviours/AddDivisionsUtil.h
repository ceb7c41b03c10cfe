#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/nodes/behaviours/CountLimit.h"

// Adds points to the segments of a mesh: per edge, up to "divisions" points scaled by strength and
// falloffs and never making pieces shorter than "maxLength"; or, in spacing mode, re-dividing each piece
// whose falloff weight at its centre reaches one half at an even spacing.
class AddDivisionsUtil : public BehaviourNode {
public:
    void setup() override;

private:
    struct Rebuild;

    void calcOut(Var& out, InputManager& manager);
    void divideBySpacing(PolyMesh& mesh, InputManager& manager, double spacing, bool keepOriginalPoints);
    void divideEdges(PolyMesh& mesh, Rebuild& rebuild);

    // Extra points on one edge.
    orrery::CountLimit edgePoints{"extra points per edge", 1'000'000};
};
