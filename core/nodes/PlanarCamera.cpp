#include "core/nodes/PlanarCamera.h"

#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/nodes/data/ThreeDTransform.h"

namespace {

struct Ids {
    int position = orrery::attrIdOf("planarCamera", "position");
    int rotation = orrery::attrIdOf("planarCamera", "rotation");
    int lookAt = orrery::attrIdOf("planarCamera", "lookAt");
    int positionOffset = orrery::attrIdOf("planarCamera", "positionOffset");
    int lookAtOffset = orrery::attrIdOf("planarCamera", "lookAtOffset");
    int zoom = orrery::attrIdOf("planarCamera", "zoom");
    int cameraType = orrery::attrIdOf("planarCamera", "cameraType");
    int blur = orrery::attrIdOf("planarCamera", "blur");
    int blurRange = orrery::attrIdOf("planarCamera", "blurRange");
    int blurAmount = orrery::attrIdOf("planarCamera", "blurAmount");
    int fog = orrery::attrIdOf("planarCamera", "fog");
    int fogRange = orrery::attrIdOf("planarCamera", "fogRange");
    int fogColor = orrery::attrIdOf("planarCamera", "fogColor");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void PlanarCamera::setup() {
    DrawableNode::setup();
    setNodeOutput("out", &PlanarCamera::compute);
    setNodeOutput("polyMesh", &PlanarCamera::calcShape);
}

void PlanarCamera::compute(Var& out, InputManager& manager) {
    auto* camera = orrery::heldValue<orrery::ThreeDTransform>(out);
    if (!camera || !isUsed(manager))
        return;
    if (isHiddenOrInvisible(manager)) {
        *camera = orrery::ThreeDTransform();
        camera->perspectiveDistance = 1000.0f;
        return;
    }
    const Ids& id = ids();
    const auto pulled = [&](int attribute) {
        return manager.value<num3<double>>(getActiveAttribute(attribute));
    };
    num3<double> position = pulled(id.position);
    num3<double> rotation = pulled(id.rotation);
    num3<double> target = pulled(id.lookAt);
    const double zoom = manager.value<double>(getActiveAttribute(id.zoom));
    const short type = manager.value<short>(getActiveAttribute(id.cameraType));
    const num3<double> positionOffset = pulled(id.positionOffset);
    const num3<double> lookAtOffset = pulled(id.lookAtOffset);
    position = {position.x + positionOffset.x, position.y + positionOffset.y, position.z + positionOffset.z};
    target = {target.x + lookAtOffset.x, target.y + lookAtOffset.y, target.z + lookAtOffset.z};
    if (type != 0)
        rotation = {0.0, 0.0, 0.0};
    else
        target = {position.x, position.y, position.z - 1.0};
    *camera = {position.x, position.y, position.z, rotation.x, rotation.y,
               rotation.z, target.x,   target.y,   target.z,   float(zoom)};
}

void PlanarCamera::calcShape(Var&, InputManager&) {}

bool PlanarCamera::isHidden() const {
    if (VisibilityCurve* curve = getVisCurve(); curve && !curve->sampleCurveUsingInternalTime())
        return true;
    return isHiddenByAttr();
}

SkMatrix PlanarCamera::getTransform(InputManager&) {
    return SkMatrix::I();
}

SkM44 PlanarCamera::globalTransform3d(InputManager&) {
    return SkM44();
}

bool PlanarCamera::is3D() const {
    return true;
}

num3<double> PlanarCamera::lookAt() const {
    const auto stored = getAttr(ids().lookAt).as<num3<double>>();
    return {stored.x, stored.y, -stored.z};
}

short PlanarCamera::cameraType() const {
    return getAttr(ids().cameraType).as<short>();
}

bool PlanarCamera::blur() const {
    return getAttr(ids().blur).as<bool>();
}

bool PlanarCamera::fog() const {
    return getAttr(ids().fog).as<bool>();
}

num2<double> PlanarCamera::blurRange() const {
    return getAttr(ids().blurRange).as<num2<double>>();
}

num2<double> PlanarCamera::fogRange() const {
    return getAttr(ids().fogRange).as<num2<double>>();
}

double PlanarCamera::blurAmount() const {
    return getAttr(ids().blurAmount).as<double>();
}

Color PlanarCamera::fogColor() const {
    return getAttr(ids().fogColor).as<Color>();
}
