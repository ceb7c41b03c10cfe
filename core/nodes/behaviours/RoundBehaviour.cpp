#include "core/nodes/behaviours/RoundBehaviour.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"

#include <cmath>
#include <cstdint>

namespace {

struct Ids {
    int strength = orrery::attrIdOf("behaviour", "strength");
    int value = orrery::attrIdOf("round", "value");
    int rounding = orrery::attrIdOf("round", "rounding");
    int roundingMode = orrery::attrIdOf("round", "roundingMode");
    int deformerMode = orrery::attrIdOf("round", "deformerMode");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

double snapped(double value, double step, int mode) {
    const double q = value / step;
    return (mode == 0 ? std::round(q) : mode == 1 ? std::ceil(q) : std::floor(q)) * step;
}

// Stores the whole number r by the held type; false when the type is not a number kind.
bool storeWhole(Var& out, double r) {
    const std::type_info& held = out.type();
    const int whole = orrery::truncateToInt(r);
    if (held == typeid(int))
        out.set_value(whole);
    else if (held == typeid(num2<int>))
        out.set_value(num2<int>{whole, whole});
    else if (held == typeid(num3<int>))
        out.set_value(num3<int>{whole, whole, whole});
    else if (held == typeid(Color)) {
        const auto grey = uint32_t(whole) & 0xFFu;
        out.set_value(Color(0xFF000000u | grey << 16 | grey << 8 | grey));
    } else if (held == typeid(double))
        out.set_value(r);
    else if (held == typeid(num2<double>))
        out.set_value(num2<double>{r, r});
    else if (held == typeid(num3<double>))
        out.set_value(num3<double>{r, r, r});
    else
        return false;
    return true;
}

} // namespace

void roundBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &roundBehaviour::calcOut);
    getNodeAttribute("out")->context().addContextRequests({context::contextId<context::Falloffs>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void roundBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double s = pulled<double>(manager, ids().strength) * 0.01;
    const double value = pulled<double>(manager, ids().value);
    const double step = pulled<double>(manager, ids().rounding);
    const int mode = pulled<int>(manager, ids().roundingMode);
    const int axes = pulled<int>(manager, ids().deformerMode);
    if (step == 0)
        return;
    if (storeWhole(out, std::round(snapped(value, step, mode) * s)))
        return;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    orrery::forEachGeometryChildrenFirst(*mesh, [&](PolyMesh& each) {
        orrery::Path& path = *each.geometry();
        const orrery::RepeatedLoops loops(path);
        for (int i = 0; i < path.pointCount(); ++i) {
            num2<double> p = path.pointAt(i);
            // Modes past "down" leave the points where they are.
            if (mode >= 0 && mode <= 2) {
                if (axes != 1)
                    p.x = snapped(p.x, step, mode);
                if (axes != 0)
                    p.y = snapped(p.y, step, mode);
            }
            path.setPoint(i, p);
        }
        loops.reclose(path);
    });
}
