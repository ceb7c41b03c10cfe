// A composition's time: the evaluation time and the interface time from "inTime", the effective frame
// range, and the value constraints that keep the frame and playback ranges consistent.

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompNodeIds.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// A frame moved by one, saturating instead of overflowing at the ends of the int range.
int stepped(int frame, int step) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(frame) + step, INT_MIN, INT_MAX));
}

} // namespace

void CompNode::calcTime(Var& out, InputManager& manager) {
    if (out.type() != typeid(double))
        return;
    const CompNodeIds& id = compIds();
    double time = manager.value<double>(getActiveAttribute(id.inTime));
    const auto range = manager.value<num2<int>>(getActiveAttribute(id.frameRange));
    const int start = range.x;
    int end = range.y;
    if (timeScale != 1.0 && timeScale > 0.0) {
        time = (time - start) * timeScale;
        if (timeScale < 1.0)
            end = orrery::truncateToInt(end / timeScale);
    }
    if (manager.contextValue<context::CompTimeOverride>(false))
        time = manager.contextValue<context::TimeInOrigin>(0.0);
    const auto [curve, target] = manager.contextValue<context::TimeRemapNode>({nullptr, nullptr});
    const double offset = manager.contextValue<context::TimeOffset>(0.0);
    double result = offset + time;
    auto* remap = dynamic_cast<AnimationCurveBase*>(curve);
    if (remap && target == this) {
        const double at = curve->hierarchyOffset() + time;
        const double percent =
            remap->remoteCompute(at, AnimationCurveBase::SamplingMode(0), false).as<double>();
        result = offset + double(end - start) * std::clamp(percent * 0.01, 0.0, 1.0);
    }
    result = std::min(result, double(end));
    out.set_value(std::max(result, double(start)));
}

void CompNode::calcUiTime(Var& out, InputManager& manager) {
    if (out.type() != typeid(double))
        return;
    const CompNodeIds& id = compIds();
    double time = manager.value<double>(getActiveAttribute(id.inTime));
    const auto range = manager.value<num2<int>>(getActiveAttribute(id.frameRange));
    if (manager.contextValue<context::CompTimeOverride>(false))
        time = 0.0;
    time += manager.contextValue<context::TimeOffset>(0.0);
    out.set_value(std::max(std::min(time, double(range.y)), double(range.x)));
}

void CompNode::calcFrameRange(Var& out, InputManager& manager) {
    if (out.type() != typeid(num2<int>))
        return;
    const CompNodeIds& id = compIds();
    int start = manager.value<int>(getActiveAttribute(id.startFrame));
    int end = manager.value<int>(getActiveAttribute(id.endFrame));
    const bool fit = manager.value<bool>(getActiveAttribute(id.fitRange));
    const Attribute* constraints = getActiveAttribute(id.rangeConstraints);
    if (fit && constraints && !constraints->getChildren().empty()) {
        start = INT_MAX;
        end = INT_MIN;
        for (Attribute* element : constraints->getChildren()) {
            const auto needed = element->getValue().as<num2<int>>();
            start = std::min(start, needed.x);
            end = std::max(end, stepped(needed.y, -1));
        }
        start = std::max(start, 0);
        end = end > 0 ? end : 1;
    }
    out.set_value(num2<int>{start, end});
}

int CompNode::getTime() const {
    return orrery::truncateToInt(getAttr(compIds().uiTime).as<double>());
}

void CompNode::setTime(int frame) {
    if (Attribute* time = timeAttr())
        time->setValue(Var(double(frame)));
}

Attribute* CompNode::timeAttr() const {
    return getActiveAttribute(compIds().inTime);
}

int CompNode::getStartFrame() const {
    return getAttr(compIds().frameRange).as<num2<int>>().x;
}

int CompNode::getEndFrame() const {
    return getAttr(compIds().frameRange).as<num2<int>>().y;
}

int CompNode::getPlaybackStartFrame() const {
    return getAttr(compIds().fitRange).as<bool>() ? getStartFrame()
                                                  : getAttr(compIds().playbackStart).as<int>();
}

int CompNode::getPlaybackEndFrame() const {
    return getAttr(compIds().fitRange).as<bool>() ? getEndFrame() : getAttr(compIds().playbackEnd).as<int>();
}

void CompNode::setRange(num2<int> range) {
    if (range.x > range.y)
        std::swap(range.x, range.y);
    for (const auto& [name, frame] :
         {std::pair{"startFrame", range.x}, std::pair{"endFrame", range.y},
          std::pair{"playbackStart", range.x}, std::pair{"playbackEnd", range.y}}) {
        if (hasAttribute(name))
            setAttr(name, Var(frame));
    }
}

void CompNode::installRangeConstraints() {
    const CompNodeIds& id = compIds();
    const auto frame = [this](int attribute) { return getAttr(attribute).as<int>(); };
    const auto connected = [this](int attribute) {
        const Attribute* found = getActiveAttribute(attribute);
        return found && found->inputNode();
    };
    const auto constrain = [this](int attribute, Attribute::ValueConstraint constraint) {
        if (Attribute* found = getActiveAttribute(attribute))
            found->setValueConstraint(std::move(constraint));
    };
    // Each keeps its neighbours consistent through setAttr, which runs their own constraints in turn; an
    // attribute driven by a connection is never written by another's constraint.
    constrain(id.playbackStart, [=, this](Var& value) {
        if (connected(id.playbackEnd))
            return;
        const int start = std::max(value.as<int>(), frame(id.startFrame));
        value.set_value(start);
        if (start >= frame(id.playbackEnd))
            setAttr("playbackEnd", Var(stepped(start, 1)));
    });
    constrain(id.playbackEnd, [=, this](Var& value) {
        if (connected(id.endFrame) || connected(id.playbackStart))
            return;
        const int end = std::min(value.as<int>(), frame(id.endFrame));
        value.set_value(end);
        if (frame(id.playbackStart) >= end)
            setAttr("playbackStart", Var(stepped(end, -1)));
    });
    constrain(id.startFrame, [=, this](Var& value) {
        if (connected(id.endFrame) || connected(id.playbackStart))
            return;
        const int start = value.as<int>();
        const int playbackStart = frame(id.playbackStart);
        if (start >= frame(id.endFrame))
            setAttr("endFrame", Var(stepped(start, 1)));
        if (playbackStart < start)
            setAttr("playbackStart", Var(start));
    });
    constrain(id.endFrame, [=, this](Var& value) {
        if (connected(id.startFrame) || connected(id.playbackEnd))
            return;
        const int end = value.as<int>();
        const int playbackEnd = frame(id.playbackEnd);
        if (frame(id.startFrame) >= end)
            setAttr("startFrame", Var(stepped(end, -1)));
        if (end < playbackEnd)
            setAttr("playbackEnd", Var(end));
    });
    constrain(id.inTime, [this](Var& value) {
        const int time = orrery::truncateToInt(value.as<double>());
        if (time > getEndFrame() && timeScale == 1.0)
            value.set_value(double(getEndFrame()));
        else if (time < getStartFrame())
            value.set_value(double(getStartFrame()));
    });
}
