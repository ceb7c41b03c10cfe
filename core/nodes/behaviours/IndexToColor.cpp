#include "core/nodes/behaviours/IndexToColor.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/MakeGradientData.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Color.h"

namespace {

struct Ids {
    int gradient = orrery::attrIdOf("indexToColor", "gradient");
    int value = orrery::attrIdOf("indexToColor", "value");
    int reverse = orrery::attrIdOf("indexToColor", "reverse");
    int useIndex = orrery::attrIdOf("indexToColor", "useIndex");
    int gradientMode = orrery::attrIdOf("indexToColor", "gradientMode");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void indexToColor::setup() {
    setNodeOutput("out", &indexToColor::calcOut);
    getNodeAttribute("out")->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Count>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void indexToColor::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const GradientData gradient = orrery::MakeGradientData(in.internal(ids().gradient), in);
    double p = pulled<double>(in, ids().value);
    const bool reverse = pulled<bool>(in, ids().reverse);
    const bool useIndex = pulled<bool>(in, ids().useIndex);
    const short mode = pulled<short>(in, ids().gradientMode);
    if (in._getContext(context::contextId<context::Count>(), 0)) {
        const int n = in.contextValue<context::Count>();
        if (n == 1)
            p = 0;
        else if (useIndex && in._getContext(context::contextId<context::Index>(), 0))
            p = in.contextValue<context::Index>() * (1.0 / (n - 1));
    }
    if (p > 1)
        p = 1;
    else if (p < 0)
        p = 0;
    if (reverse)
        p = 1 - p;
    out.set_value(gradient.getValueAtPosition(p, true, mode));
}
