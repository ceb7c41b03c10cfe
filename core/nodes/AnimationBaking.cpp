#include "core/nodes/AnimationBaking.h"

#include "core/geometry/PolylineSimplification.h"
#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/CurveAttributes.h"
#include "core/graph/InputManager.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace orrery {

namespace {

constexpr std::int64_t kFrameLimit = 5000;
constexpr int kSamplesPerBake = 1000;
constexpr int kMostSamplesPerFrame = 20;
constexpr const char* kRangeTooLarge = "Bake Animation: The frame range is too large to bake.";

// Sets the composition's time back when it leaves scope, whichever way the bake returns.
class CompTimeKeeper {
public:
    explicit CompTimeKeeper(CompNode* comp)
        : time_(comp->timeAttr()), saved_(time_ ? time_->getValue().as<double>() : 0.0) {}
    ~CompTimeKeeper() {
        if (time_)
            time_->setValue(Var(saved_));
    }
    CompTimeKeeper(const CompTimeKeeper&) = delete;
    CompTimeKeeper& operator=(const CompTimeKeeper&) = delete;

private:
    Attribute* time_;
    double saved_;
};

double rangeOf(const std::vector<num2<double>>& samples) {
    if (samples.empty())
        return 0.0;
    const auto [low, high] =
        std::minmax_element(samples.begin(), samples.end(),
                            [](const num2<double>& a, const num2<double>& b) { return a.y < b.y; });
    return high->y - low->y;
}

// Fills the range's sample lists from the start frame over the frames: samplesPerFrame samples per frame
// and one at the end, each taken at a whole frame and a fraction of the next.
template <typename Sample> void sampleRange(BakeRange& range, std::int64_t frames, const Sample& sample) {
    const std::int64_t steps = std::int64_t(range.samplesPerFrame) * frames;
    range.allSamples.reserve(size_t(steps) + 1);
    range.wholeFrameSamples.reserve(size_t(frames) + 1);
    for (std::int64_t i = 0; i <= steps; ++i) {
        const std::int64_t whole = i / range.samplesPerFrame;
        const double fraction = double(i % range.samplesPerFrame) / range.samplesPerFrame;
        const double value = sample(range.startFrame + whole, fraction);
        range.allSamples.push_back({range.startFrame + double(i) / range.samplesPerFrame, value});
        if (i % range.samplesPerFrame == 0)
            range.wholeFrameSamples.push_back({double(range.startFrame + whole), value});
    }
}

template <typename T>
std::vector<std::pair<int, Var>> sampleFrames(CompNode* comp, const InputManager& manager, Attribute* attr) {
    std::vector<std::pair<int, Var>> frames;
    T value{};
    const std::int64_t last = comp->getPlaybackEndFrame();
    for (std::int64_t frame = comp->getPlaybackStartFrame(); frame <= last; ++frame) {
        {
            const context::Scope<context::TimeOffset> offset(manager, double(frame));
            manager.pull(attr, value);
        }
        frames.emplace_back(int(frame), Var(value));
    }
    return frames;
}

} // namespace

int bakeStepsPerFrame(int frameCount) {
    if (frameCount < 1 || frameCount >= kSamplesPerBake)
        return 1;
    return std::min(kMostSamplesPerFrame, int(std::lround(double(kSamplesPerBake) / frameCount)));
}

std::optional<BakeRange> makeBakeRange(CompNode* comp, NodeBase* node) {
    if (!comp || !node)
        return std::nullopt;
    const int start = comp->getStartFrame();
    const int end = comp->getEndFrame();
    const std::int64_t span = std::int64_t(end) - start;
    if (span < 0)
        return std::nullopt;
    if (span >= kFrameLimit) {
        spdlog::warn(kRangeTooLarge);
        return std::nullopt;
    }
    BakeRange range;
    range.currentTime = comp->getTime();
    range.startFrame = start;
    range.endFrame = end;
    range.frameCount = int(span) + 1;
    range.samplesPerFrame = bakeStepsPerFrame(range.frameCount);
    range.wholeFrameSamples.reserve(size_t(range.frameCount));
    range.allSamples.reserve(size_t(span) * size_t(range.samplesPerFrame) + 1);
    range.valid = true;
    return range;
}

KeyframeMap fitBakedSamples(BakeRange& range, double tolerance, double angle,
                            std::optional<num2<double>> firstLeftHandle) {
    if (range.valueRange == 0.0)
        return {};
    // Values span as many units as the range spans frames.
    const double scale = range.valueRange / range.frameCount;
    for (std::vector<num2<double>>* samples : {&range.allSamples, &range.wholeFrameSamples}) {
        for (num2<double>& sample : *samples)
            sample.y /= scale;
    }
    std::vector<size_t> breaks =
        douglasPeuckerAlgorithm(range.wholeFrameSamples, 0.15 * range.frameCount).second;
    for (size_t& index : breaks)
        index *= size_t(range.samplesPerFrame);
    return getBezierKeyframes({range.allSamples, breaks}, scale, tolerance, angle, firstLeftHandle);
}

KeyframeMap bakeAnimation(CompNode* comp, Attribute* attr, double tolerance, double angle) {
    std::optional<BakeRange> range = makeBakeRange(comp, attr ? attr->getNode() : nullptr);
    if (!range)
        return {};
    const Attribute* parent = attr->getParent();
    bool qualifies = attr->inputNode() || (parent && parent->inputNode());
    // A curve bakes only when its timing is driven.
    if (const auto* curve = dynamic_cast<const AnimationCurveBase*>(attr->inputNode())) {
        const Attribute* offset = curve->getActiveAttribute("offset");
        qualifies = offset && offset->inputNode();
    }
    if (!qualifies)
        return {};
    {
        const InputManager manager(attr, nullptr, true);
        const CompTimeKeeper keeper(comp);
        // A pull that yields nothing keeps the previous sample's value.
        double value = 0.0;
        sampleRange(*range, std::int64_t(range->endFrame) - range->startFrame,
                    [&](std::int64_t frame, double fraction) {
                        comp->setTime(int(frame));
                        const context::Scope<context::TimeOffset> offset(manager, fraction);
                        manager.pull(attr, value);
                        return value;
                    });
    }
    range->valueRange = rangeOf(range->wholeFrameSamples);
    return fitBakedSamples(*range, tolerance, angle, std::nullopt);
}

KeyframeMap bakeKeyframeAnimation(CompNode* comp, Attribute* attr, double tolerance, double angle) {
    auto* curve = dynamic_cast<AnimationCurveBase*>(attr ? attr->inputNode() : nullptr);
    if (!comp || !curve || !curve->hasNumericKeys())
        return {};
    const AnimationCurveBase::KeyframeList nodes = curve->layerKeyframes(comp->getActiveAnimationLayer());
    if (nodes.size() < 2)
        return {};
    KeyframeMap source;
    for (const NodeBase* node : nodes) {
        const KeyData* data = curveattr::keyDataOf(node);
        source.insert_or_assign(curveattr::frameOf(node), data ? *data : KeyData(true));
    }
    if (!makeBakeRange(comp, attr->getNode()))
        return {};
    const auto [lowest, highest] =
        std::minmax_element(source.begin(), source.end(), [](const auto& a, const auto& b) {
            return a.second.numValue < b.second.numValue;
        });
    const double valueRange = highest->second.numValue - lowest->second.numValue;

    KeyframeMap result;
    for (auto it = source.begin(); it != source.end(); ++it) {
        const auto& [frame, key] = *it;
        const auto next = std::next(it);
        if (next == source.end()) {
            result.try_emplace(frame, key);
            continue;
        }
        if (key.easing != EasingMode::None) {
            BakeRange segment;
            segment.startFrame = frame;
            segment.endFrame = next->first;
            const std::int64_t frames = std::int64_t(next->first) - frame;
            segment.frameCount = int(frames + 1);
            segment.samplesPerFrame = bakeStepsPerFrame(segment.frameCount);
            segment.valid = true;
            sampleRange(segment, frames, [&](std::int64_t whole, double fraction) {
                return curve
                    ->remoteCompute(double(whole) + fraction, AnimationCurveBase::SamplingMode(0), true)
                    .as<double>();
            });
            segment.valueRange = valueRange;
            std::optional<num2<double>> firstLeft;
            if (it != source.begin())
                firstLeft =
                    key.interpolation == KeyInterpolationType::Linear ? num2<double>{0.0, 0.0} : key.leftBez;
            const KeyframeMap fitted = fitBakedSamples(segment, tolerance, angle, firstLeft);
            if (fitted.size() < 2) {
                spdlog::warn("Bake Animation: Unable to further simplify this animation.");
                return {};
            }
            for (const auto& [fittedFrame, fittedKey] : fitted)
                result.try_emplace(fittedFrame, fittedKey);
        } else if (key.interpolation == KeyInterpolationType::Linear ||
                   (key.interpolation == KeyInterpolationType::Bezier && isZeroHandle(key.rightBez) &&
                    isZeroHandle(next->second.leftBez))) {
            const auto [existing, added] = result.try_emplace(frame, key);
            if (added)
                existing->second.interpolation = KeyInterpolationType::Linear;
            else
                existing->second.rightBez = {0.0, 0.0};
        } else if (key.interpolation == KeyInterpolationType::Bezier) {
            const auto [existing, added] = result.try_emplace(frame, key);
            if (!added)
                existing->second.rightBez = key.rightBez;
        } else {
            // A held (step) key is carried over like the others, so that it is not lost from the bake.
            result.try_emplace(frame, key);
        }
    }
    return result;
}

std::vector<std::pair<int, Var>> bakeAnimationForAnimationGraph(CompNode* comp, Attribute* attr, double,
                                                                double) {
    if (!makeBakeRange(comp, attr ? attr->getNode() : nullptr))
        return {};
    const InputManager manager(attr, nullptr, true);
    const CompTimeKeeper keeper(comp);
    comp->setTime(0);
    const std::type_info& type = attr->getValue().type();
    if (type == typeid(double))
        return sampleFrames<double>(comp, manager, attr);
    if (type == typeid(num2<double>))
        return sampleFrames<num2<double>>(comp, manager, attr);
    if (type == typeid(num3<double>))
        return sampleFrames<num3<double>>(comp, manager, attr);
    return {};
}

} // namespace orrery
