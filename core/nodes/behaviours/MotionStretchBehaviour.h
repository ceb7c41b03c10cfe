#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/values/Num.h"

#include <deque>

// A deformer that drags the trailing side of a moving shape behind it: it remembers the last states and
// positions of the shape and pulls the points that face away from the direction of travel back by how
// far they moved since the previous evaluation. Deformers listed on the node itself shape the stretched
// points. Every evaluation advances the history, whatever the frame.
class motionStretchBehaviour : public BehaviourNode {
public:
    ~motionStretchBehaviour() override;
    void setup() override;

private:
    // The mesh as it arrived at one evaluation, before this node deformed it, and where it was.
    struct MotionStretchFrame {
        Var mesh;
        num2<double> position;
    };

    void stretch(Var& out, InputManager& manager);

    // Newest first; four records while it is filled.
    std::deque<MotionStretchFrame> history;
    bool historyFilled = false;
};

// Listed as a deformer, it leaves the mesh as it is.
class smootherBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void smooth(Var& out, InputManager& manager);
};
