#pragma once

#include "applayer/commands/ApiCommandBlock.h"

class Attribute;
class Var;

// "setAttr": sets one attribute through "setAttrOnly" and keys it, and every animated input sibling, at
// "frame" (default: the active composition's current frame) when an animation curve drives it. A time
// marker's "useRelPlacement" connects or disconnects the composition's frame range first. Successive
// runs on one attribute inside one undo block or group merge into one step.
class cmdSetAttr : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "setAttr";

    explicit cmdSetAttr(Api* api);
    ~cmdSetAttr() override;

    void execute() override;
    std::string name() const override;

private:
    // Whether the value is to be set, after the time marker's frame range was connected or disconnected.
    bool applyTimeMarkerRule(Attribute* attribute, const Var& oldValue, const Var& newValue);
    void keyAnimated(Attribute* attribute, int frame);
};
