#pragma once

#include "core/nodes/ElementNode.h"

#include <vector>

class PolyMesh;

// The base of the behaviour, deformer and utility nodes: an output "out" evaluated per position, the rule
// for when the node counts as enabled, and the gathering of falloff strengths (one per point of a mesh,
// or one at the position being evaluated) that derived classes weigh their effect by.
class BehaviourNode : public ElementNode {
public:
    ~BehaviourNode() override;
    void reconfigure() override;

protected:
    // Derived classes call it first, then register the function of "out".
    void setup() override;
    // "on" and not hidden.
    bool isEnabled() const override;

    const std::vector<Attribute*>& falloffAttributes() const;
    // Without falloff entries the strengths keep what they held.
    void getFalloffs(Var& value, InputManager& manager);
    void getFalloffsForPolyMesh(PolyMesh& mesh, InputManager& manager);
    // 1.0 when nothing was gathered.
    double getFirstFalloff(Var& value, InputManager& manager);
    // "strength" (percent) times the first strength at the evaluated position.
    double getSingleValueFalloff(InputManager& manager);

    // One strength per point of the last gathering; empty after a reconfiguration.
    std::vector<double> falloffStrengths;

private:
    void runFalloffEntries(InputManager& manager);
};
