#include "core/graph/FalloffEvaluation.h"

#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"

#include <algorithm>
#include <cstddef>

namespace orrery {

namespace {

int falloffOutId() {
    static const int id = getAttrId(requireDefinition_("falloff"), "out");
    return id;
}

Attribute* childOf(Attribute* entry, size_t index) {
    return entry ? entry->getChild(index) : nullptr;
}

bool isConnected(Attribute* entry) {
    const Attribute* connection = childOf(entry, 0);
    return connection && connection->inputAttr();
}

bool isSwitchedOn(Attribute* entry, const InputManager& im) {
    return im.value<bool>(childOf(entry, 1));
}

int blendModeOf(Attribute* entry, const InputManager& im) {
    return im.value<int>(childOf(entry, 2));
}

} // namespace

double evaluateFalloffs(InputManager& im, const std::vector<Attribute*>& entries, num2<double> position) {
    const context::Scope<context::ShapePosition> scope(im, position);
    double strength = entries.empty() ? 1.0 : 0.0;
    for (Attribute* entry : entries) {
        if (!isConnected(entry) || !isSwitchedOn(entry, im))
            continue;
        const int mode = blendModeOf(entry, im);
        const std::vector<double> values = pullFalloffValues(entry, im);
        if (!values.empty())
            strength = blendFalloff(mode, values.front(), strength, true);
    }
    return strength;
}

std::vector<double> evaluateFalloffsForPositions(InputManager& im, const std::vector<Attribute*>& entries,
                                                 const std::vector<num2<double>>& positions) {
    if (positions.empty())
        return {};
    std::vector<Attribute*> active;
    for (Attribute* entry : entries) {
        if (isConnected(entry) && isSwitchedOn(entry, im))
            active.push_back(entry);
    }
    std::vector<double> strengths(positions.size(), active.empty() ? 1.0 : 0.0);
    const context::Scope<context::PositionVector> scope(im, positions);
    for (Attribute* entry : active) {
        const int mode = blendModeOf(entry, im);
        const std::vector<double> values = pullFalloffValues(entry, im);
        const size_t count = std::min(values.size(), strengths.size());
        for (size_t j = 0; j < count; ++j)
            strengths[j] = blendFalloff(mode, values[j], strengths[j], true);
    }
    return strengths;
}

std::vector<double> pullFalloffValues(Attribute* entry, InputManager& im) {
    std::vector<double> values;
    if (Attribute* out = im.external(childOf(entry, 0), falloffOutId()))
        im.pull(out, values);
    return values;
}

double blendFalloff(int mode, double value, double accumulated, bool clamp) {
    double result = 0.0;
    switch (static_cast<unsigned>(mode)) {
    case 0:
        result = value + accumulated;
        break;
    case 1:
        result = std::min(value, accumulated);
        break;
    case 2:
        result = std::max(value, accumulated);
        break;
    case 3:
        result = accumulated - value;
        break;
    case 4:
        result = value * accumulated;
        break;
    case 5:
        result = 1.0 - (1.0 - accumulated) * (1.0 - value);
        break;
    default:
        result = value < 0.5 ? value * accumulated : 1.0 - (1.0 - accumulated) * (1.0 - value);
        break;
    }
    return clamp ? std::clamp(result, 0.0, 1.0) : result;
}

} // namespace orrery
