#include "core/nodes/behaviours/ValueBehaviours.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

struct Ids {
    int timeOffset = orrery::attrIdOf("value", "timeOffset");
    int timeOffset2 = orrery::attrIdOf("value2", "timeOffset");
    int timeOffset3 = orrery::attrIdOf("value3", "timeOffset");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int value = orrery::attrIdOf("value", "value");
    int offset = orrery::attrIdOf("value", "offset");
    int value2 = orrery::attrIdOf("value2", "value");
    int offset2 = orrery::attrIdOf("value2", "offset");
    int value3 = orrery::attrIdOf("value3", "value");
    int offset3 = orrery::attrIdOf("value3", "offset");
    int modulateMode = orrery::attrIdOf("modulate", "modulateMode");
    int passValue = orrery::attrIdOf("modulate", "passValue");
    int failValue = orrery::attrIdOf("modulate", "failValue");
    int customPattern = orrery::attrIdOf("modulate", "customPattern");
    int divisor = orrery::attrIdOf("modulate", "value");
    int indexOffset = orrery::attrIdOf("modulate", "indexOffset");
    int modulateOffset = orrery::attrIdOf("modulate", "offset");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// Shifts the evaluation by the node's time offset for the lifetime of the object; nothing is pushed when
// the summed offset is 0.
class ShiftedTime {
public:
    ShiftedTime(InputManager& in, int timeOffsetId) {
        const double t = in.contextValue<context::TimeOffset>() + orrery::pulled<double>(in, timeOffsetId);
        if (t != 0)
            scope_.emplace(in, t);
    }

private:
    std::optional<context::Scope<context::TimeOffset>> scope_;
};

} // namespace

void valueBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &valueBehaviour::calcOut);
}

void valueBehaviour::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const ShiftedTime shifted(in, ids().timeOffset);
    const double strength = pulled<double>(in, ids().strength);
    const double value = pulled<double>(in, ids().value);
    const double offset = pulled<double>(in, ids().offset);
    const double s = strength * 0.01 * getFirstFalloff(out, in);
    out.setFromDouble(s * value + offset);
}

void value2Behaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &value2Behaviour::calcOut);
}

void value2Behaviour::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const ShiftedTime shifted(in, ids().timeOffset2);
    const double strength = pulled<double>(in, ids().strength);
    const auto value = pulled<num2<double>>(in, ids().value2);
    const auto offset = pulled<num2<double>>(in, ids().offset2);
    const double s = strength * 0.01 * getFirstFalloff(out, in);
    const num2<double> r{s * value.x + offset.x, s * value.y + offset.y};
    out.setFromDouble2(r);
}

void value3Behaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &value3Behaviour::calcOut);
}

void value3Behaviour::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const ShiftedTime shifted(in, ids().timeOffset3);
    const double strength = pulled<double>(in, ids().strength);
    const auto value = pulled<num3<double>>(in, ids().value3);
    const auto offset = pulled<num3<double>>(in, ids().offset3);
    const double s = strength * 0.01 * getFirstFalloff(out, in);
    out.set_value(num3<double>{s * value.x + offset.x, s * value.y + offset.y, s * value.z + offset.z});
}

namespace orrery {

double modulatePatternValue(const std::string& pattern, int index) {
    std::string cleaned;
    for (const char c : pattern)
        if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')
            cleaned += c;
    if (cleaned.empty())
        return 0;
    std::vector<std::string> tokens(1);
    for (const char c : cleaned) {
        if (c == ',')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    // A comma at the very end starts no token.
    if (cleaned.back() == ',')
        tokens.pop_back();
    const auto count = static_cast<long long>(tokens.size());
    const long long k = ((static_cast<long long>(index) % count) + count) % count;
    return std::strtod(tokens[static_cast<size_t>(k)].c_str(), nullptr);
}

} // namespace orrery

void modulateBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &modulateBehaviour::calcOut);
    getNodeAttribute("out")->context().addContextRequests(
        {context::contextId<context::Falloffs>(), context::contextId<context::Index>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void modulateBehaviour::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const int mode = pulled<int>(in, ids().modulateMode);
    const double pass = pulled<double>(in, ids().passValue);
    const double fail = pulled<double>(in, ids().failValue);
    std::string pattern;
    in.pull(in.internal(ids().customPattern), pattern);
    const double strength = pulled<double>(in, ids().strength) * 0.01;
    const double divisor = pulled<double>(in, ids().divisor);
    const double indexOffset = pulled<double>(in, ids().indexOffset);
    const double offset = pulled<double>(in, ids().modulateOffset);
    if (divisor == 0)
        return;
    double i = 0;
    if (in._getContext(context::contextId<context::Index>(), 0))
        i = double(orrery::roundToInt(indexOffset)) + double(in.contextValue<context::Index>());
    double g = 0;
    if (mode == 0)
        g = std::fmod(i, divisor);
    else if (mode == 1)
        g = std::fmod(i, divisor) == 0 ? pass : fail;
    else if (mode == 2)
        g = orrery::modulatePatternValue(pattern, orrery::truncateToInt(i));
    out.setFromDouble(g * strength + offset);
}
