#pragma once

#include "core/nodes/BehaviourNode.h"

#include <vector>

// A deformer that makes every mesh of the tree lag behind its place like a mass on a damped spring: each
// evaluation moves each spring one step towards its mesh's target and offsets the mesh by the lag. The
// springs live in the evaluation record of "out", so every copy of a duplicated layer has its own; time
// 0, or time going backwards, puts them back at rest.
class springDeformer : public BehaviourNode {
public:
    void setup() override;

private:
    struct Spring;
    struct State;
    struct Step;

    void calcOut(Var& out, InputManager& manager);
    void initialiseSprings(PolyMesh& mesh, const std::vector<int>& key, num2<double> anchor,
                           State& state) const;
    void stepSprings(PolyMesh& mesh, const std::vector<int>& key, const Step& step, State& state) const;
    // The spring of the mesh at its anchor mapped by its total transform, unless the key has one.
    void addSpring(State& state, num2<double> anchor, const PolyMesh& mesh,
                   const std::vector<int>& key) const;
};
