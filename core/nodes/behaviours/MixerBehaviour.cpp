#include "core/nodes/behaviours/MixerBehaviour.h"

#include "core/graph/Attribute.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"
#include "core/values/VarHandler.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Ids {
    int behaviour = orrery::attrIdOf("behaviourMixer", "behaviour");
    int behaviourOut = orrery::attrIdOf("behaviour", "out");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

int wrapped(int64_t value) {
    return static_cast<int>(static_cast<uint32_t>(value));
}

// The accumulators of one mix, one per kind of value the entries may give.
struct Accumulators {
    num3<double> double3;
    num2<double> double2;
    double number = 0;
    num3<int> int3;
    num2<int> int2;
    int integer = 0;
    num3<int> colour;

    // Folds the entry's value, as the working value holds it after the entry's pull.
    void fold(const Var& value, int mode, double weight) {
        const auto real = [&](double component, double& acc) {
            acc = orrery::blendFalloff(mode, component * weight, acc, false);
        };
        const auto whole = [&](int component, int& acc) {
            acc = orrery::blendFalloffInt(mode, orrery::truncateToInt(component * weight), acc, false);
        };
        const std::type_info& held = value.type();
        if (held == typeid(num3<double>)) {
            const auto v = value.as<num3<double>>();
            real(v.x, double3.x);
            real(v.y, double3.y);
            real(v.z, double3.z);
        } else if (held == typeid(num2<double>)) {
            const auto v = value.as<num2<double>>();
            real(v.x, double2.x);
            real(v.y, double2.y);
        } else if (held == typeid(double)) {
            real(value.as<double>(), number);
        } else if (held == typeid(num3<int>)) {
            const auto v = value.as<num3<int>>();
            whole(v.x, int3.x);
            whole(v.y, int3.y);
            whole(v.z, int3.z);
        } else if (held == typeid(num2<int>)) {
            const auto v = value.as<num2<int>>();
            whole(v.x, int2.x);
            whole(v.y, int2.y);
        } else if (held == typeid(int)) {
            whole(value.as<int>(), integer);
        } else if (held == typeid(Color)) {
            const auto c = value.as<Color>();
            whole(c.red(), colour.x);
            whole(c.green(), colour.y);
            whole(c.blue(), colour.z);
            colour = {colour.x & 0xFF, colour.y & 0xFF, colour.z & 0xFF};
        }
    }

    void store(Var& out) const {
        const std::type_info& held = out.type();
        if (held == typeid(num3<double>))
            out.set_value(double3);
        else if (held == typeid(num2<double>))
            out.set_value(double2);
        else if (held == typeid(double))
            out.set_value(number);
        else if (held == typeid(num3<int>))
            out.set_value(int3);
        else if (held == typeid(num2<int>))
            out.set_value(int2);
        else if (held == typeid(int))
            out.set_value(integer);
        else if (held == typeid(Color))
            out.set_value(Color::fromArgb(255, colour.x, colour.y, colour.z));
        else if (held == typeid(bool))
            out.set_value(number >= 0.5);
    }
};

} // namespace

namespace orrery {

int blendFalloffInt(int mode, int value, int accumulated, bool clamp) {
    const int64_t v = value;
    const int64_t acc = accumulated;
    const auto screen = [&] { return wrapped((acc - 1) * (1 - v) + 1); };
    int result = 0;
    switch (mode) {
    case 0:
        result = wrapped(acc + v);
        break;
    case 1:
        result = std::min(value, accumulated);
        break;
    case 2:
        result = std::max(value, accumulated);
        break;
    case 3:
        result = wrapped(acc - v);
        break;
    case 4:
        result = wrapped(v * acc);
        break;
    case 5:
        result = screen();
        break;
    default:
        result = value <= 0 ? wrapped(v * acc) : screen();
        break;
    }
    return clamp ? std::clamp(result, 0, 1) : result;
}

} // namespace orrery

void mixerBehaviour::setup() {
    setNodeOutput("out", &mixerBehaviour::mix);
    getActiveAttribute("out")->context().setPullOnly();
    getActiveAttribute("out")->updateContextRequirements();
}

void mixerBehaviour::mix(Var& out, InputManager& manager) {
    if (!isEnabled())
        return;
    // A bool asker mixes numbers and reads the sum against 0.5.
    Var working = out.type() == typeid(bool) ? Var(0.0) : out.handler()->clone(out);
    Accumulators accumulators;
    if (const Attribute* list = manager.internal(ids().behaviour)) {
        for (Attribute* entry : list->getChildren()) {
            if (!manager.value<bool>(entry->getChild(1)))
                continue;
            double weight = 0;
            manager.pull(entry->getChild(2), weight);
            weight *= 0.01;
            const short mode = manager.value<short>(entry->getChild(3));
            manager.pullAttr(manager.external(entry->getChild(0), ids().behaviourOut), working);
            accumulators.fold(working, mode, weight);
        }
    }
    accumulators.store(out);
}
