#pragma once

#include "core/graph/NodeBase.h"

// One keyframe of an animation curve: its record in "data" and the frame it sits at as the output
// "frame", which follows the key's time marker and the time offsets of its branch of the hierarchy.
class KeyframeNode : public NodeBase {
public:
    ~KeyframeNode() override;
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;

    // The "timeOffset" that would put the key at the frame.
    double offsetToFrame(int frame) const;

private:
    void calcFrame(Var& out, InputManager& manager);
};
