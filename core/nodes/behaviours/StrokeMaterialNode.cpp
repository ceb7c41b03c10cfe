#include "core/nodes/behaviours/StrokeMaterialNode.h"

#include "core/geometry/Stroke.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/MaterialLayers.h"
#include "core/util/DashPattern.h"
#include "include/core/SkPathEffect.h"

#include <string>

namespace {

struct Ids {
    int width = orrery::attrIdOf("strokeMaterial", "width");
    int miter = orrery::attrIdOf("strokeMaterial", "miter");
    int capStyle = orrery::attrIdOf("strokeMaterial", "capStyle");
    int joinStyle = orrery::attrIdOf("strokeMaterial", "joinStyle");
    int align = orrery::attrIdOf("strokeMaterial", "align");
    int dashPattern = orrery::attrIdOf("strokeMaterial", "dashPattern");
    int dashOffset = orrery::attrIdOf("strokeMaterial", "dashOffset");
    int trim = orrery::attrIdOf("strokeMaterial", "trim");
    int reversePath = orrery::attrIdOf("strokeMaterial", "reversePath");
    int trimStart = orrery::attrIdOf("strokeMaterial", "trimStart");
    int trimEnd = orrery::attrIdOf("strokeMaterial", "trimEnd");
    int trimTravel = orrery::attrIdOf("strokeMaterial", "trimTravel");
    int taperedWidth = orrery::attrIdOf("strokeMaterial", "taperedWidth");
    int doubleTaper = orrery::attrIdOf("strokeMaterial", "doubleTaper");
    int taperFrom = orrery::attrIdOf("strokeMaterial", "taperFrom");
    int middleLength = orrery::attrIdOf("strokeMaterial", "middleLength");
    int startWidth = orrery::attrIdOf("strokeMaterial", "startWidth");
    int endWidth = orrery::attrIdOf("strokeMaterial", "endWidth");
    int capCentres = orrery::attrIdOf("strokeMaterial", "capCentres");
    int strokeColor = orrery::attrIdOf("strokeMaterial", "strokeColor");
    int alpha = orrery::attrIdOf("strokeMaterial", "alpha");
    int colorShaders = orrery::attrIdOf("strokeMaterial", "colorShaders");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// NaN passes through, as the profile has always carried it.
double clampUnit(double x) {
    return x > 1 ? 1.0 : x < 0 ? 0.0 : x;
}

} // namespace

namespace orrery {

std::vector<std::pair<double, double>> taperProfile(double startWidth, double endWidth, bool doubleTaper,
                                                    double taperFrom, double middleLength) {
    std::vector<std::pair<double, double>> profile{{0.0, startWidth}};
    if (doubleTaper) {
        const double t = taperFrom / 100;
        if (middleLength > 0) {
            const double h = middleLength * 0.5 / 100;
            profile.emplace_back(clampUnit(t - h), 100.0);
            profile.emplace_back(clampUnit(t + h), 100.0);
        } else {
            profile.emplace_back(t, 100.0);
        }
    }
    profile.emplace_back(1.0, endWidth);
    return profile;
}

} // namespace orrery

void StrokeMaterialNode::setup() {
    setNodeOutput("out", &StrokeMaterialNode::calcOut);
}

void StrokeMaterialNode::calcOut(Var& out, InputManager& in) {
    const auto number = [&in](int id) { return in.value<double>(in.internal(id)); };
    const auto flag = [&in](int id) { return in.value<bool>(in.internal(id)); };
    const auto whole = [&in](int id) { return in.value<int>(in.internal(id)); };
    Stroke stroke;
    stroke.width = number(ids().width);
    stroke.miterLimit = number(ids().miter);
    stroke.cap = whole(ids().capStyle);
    stroke.join = uint8_t(whole(ids().joinStyle) & 0xFF);
    stroke.align = whole(ids().align);
    std::string dashes;
    in.pull(in.internal(ids().dashPattern), dashes);
    stroke.dash = orrery::dashPathEffect(dashes, number(ids().dashOffset) * 0.01);
    stroke.trimEnabled = flag(ids().trim);
    stroke.trim.reversed = flag(ids().reversePath);
    stroke.trim.start = number(ids().trimStart) * 0.01;
    stroke.trim.end = number(ids().trimEnd) * 0.01;
    stroke.trim.travel = number(ids().trimTravel) * 0.01;
    stroke.tapered = flag(ids().taperedWidth);
    stroke.taperProfile =
        orrery::taperProfile(number(ids().startWidth), number(ids().endWidth), flag(ids().doubleTaper),
                             number(ids().taperFrom), number(ids().middleLength));
    stroke.capCentres = number(ids().capCentres);
    stroke.fill.color = Color{0xff000000u};
    in.pull(in.internal(ids().strokeColor), stroke.fill.color);
    stroke.fill.alpha = number(ids().alpha) * 0.01;
    orrery::appendMaterialLayers(getActiveAttribute(ids().colorShaders), in, true, stroke.fill.shaders);
    out.set_value(std::move(stroke));
}
