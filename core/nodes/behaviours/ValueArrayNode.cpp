#include "core/nodes/behaviours/ValueArrayNode.h"

#include "core/graph/InputManager.h"
#include "core/graph/PullDoubleList.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"

#include <vector>

namespace {

struct Ids {
    int mode = orrery::attrIdOf("valueArray", "mode");
    int array = orrery::attrIdOf("valueArray", "array");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

enum Mode : short { ByIndex = 0, Minimum = 1, Maximum = 2, Mean = 3 };

// The entries summarised by the mode; a NaN first entry survives minimum and maximum because no
// comparison with it succeeds. Unknown modes give the first entry.
double summarise(const std::vector<double>& entries, short mode) {
    double x = entries.front();
    switch (mode) {
    case Mean: {
        double sum = 0;
        for (const double entry : entries)
            sum += entry;
        return sum / static_cast<double>(entries.size());
    }
    case Maximum:
        for (const double entry : entries)
            if (entry > x)
                x = entry;
        return x;
    case Minimum:
        for (const double entry : entries)
            if (entry < x)
                x = entry;
        return x;
    default:
        return x;
    }
}

} // namespace

void ValueArrayNode::setup() {
    IndexableArrayNode::setup();
    setNodeOutput("out", &ValueArrayNode::calcOut);
}

void ValueArrayNode::calcOut(Var& out, InputManager& manager) {
    if (!isEnabled())
        return;
    const short mode = orrery::pulled<short>(manager, ids().mode);
    if (std::vector<double>* list = orrery::heldValue<std::vector<double>>(out)) {
        *list = pullDoubleList(manager, ids().array);
        return;
    }
    if (mode == ByIndex) {
        Attribute* entry = getAttrAtIndexOrLast(getIndex(manager));
        if (entry)
            out.setFromDouble(manager.value<double>(entry));
        return;
    }
    const std::vector<double> entries = pullDoubleList(manager, ids().array);
    if (!entries.empty())
        out.setFromDouble(summarise(entries, mode));
}
