#pragma once

#include "core/nodes/DrawableNode.h"

#include <vector>

// The falloff node: turns positions into weights. Behaviours pull its "out" while the positions to weigh
// (the points of a mesh, a list of positions or one position) are on the evaluation chain; a weight is
// the falloff graph sampled at the normalised distance from the node's ellipse, rectangle or ramp,
// times the strength, optionally made 0 or 1 by a seeded threshold. It draws only its outline, dashed,
// with a centre cross, as a viewport overlay.
class falloffShape : public DrawableNode {
public:
    void setup() override;
    PolyMesh overlayMesh(const SkMatrix& matrix) override;
    orrery::Path outline() const override;
    bool hasOutline() const override;

    // The outline in local units from the stored type and size.
    orrery::Path shapeOutline() const;

private:
    struct Evaluation;

    void computeFalloffs(Var& out, InputManager& manager);
    void computePolyMesh(Var& out, InputManager& manager);
};
