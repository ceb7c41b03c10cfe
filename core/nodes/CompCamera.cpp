// The camera through which a composition views its 3D layers, and the projection it gives.

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompNodeIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/data/ThreeDTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using CameraChoice = std::pair<Attribute*, PlanarCamera*>;

int cameraOutId() {
    static const int id = orrery::attrIdOf("planarCamera", "out");
    return id;
}

// Depth first in child order, each node before its children.
CameraChoice findCamera(const NodeBase* node, const Attribute& cameras,
                        const std::function<bool(const PlanarCamera&)>& visible) {
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (auto* camera = dynamic_cast<PlanarCamera*>(child); camera && visible(*camera)) {
            for (Attribute* element : cameras.getChildren()) {
                if (element->inputNode() == camera)
                    return {element, camera};
            }
        }
        if (const CameraChoice found = findCamera(child, cameras, visible); found.second)
            return found;
    }
    return {nullptr, nullptr};
}

CameraChoice firstCamera(const CompNode& comp, const std::function<bool(const PlanarCamera&)>& visible) {
    const Attribute* cameras = comp.getActiveAttribute(compIds().cameraTransform);
    if (!cameras || cameras->getChildren().empty())
        return {nullptr, nullptr};
    return findCamera(&comp, *cameras, visible);
}

SkM44 rotation(SkV3 axis, double degrees) {
    SkM44 matrix;
    matrix.setRotate(axis, static_cast<float>(degrees) * 0.017453292f);
    return matrix;
}

} // namespace

std::pair<Attribute*, PlanarCamera*> CompNode::getFirstCamera() const {
    return firstCamera(*this, [](const PlanarCamera& camera) { return !camera.isHidden(); });
}

std::pair<Attribute*, PlanarCamera*> CompNode::getFirstCamera(InputManager& manager) const {
    return firstCamera(
        *this, [&manager](const PlanarCamera& camera) { return !camera.isHiddenOrInvisible(manager); });
}

bool CompNode::hasCamera() const {
    return getFirstCamera().second != nullptr;
}

SkM44 CompNode::cameraMatrix(InputManager& manager) const {
    const auto [element, camera] = getFirstCamera(manager);
    if (!camera)
        return SkM44();
    orrery::ThreeDTransform view;
    if (Attribute* out = manager.external(element, cameraOutId()))
        manager.pull(out, view);
    const SkV3 eye{float(view.positionX), float(view.positionY), float(view.positionZ)};
    const SkV3 centre{float(view.targetX), float(view.targetY), float(view.targetZ)};
    const SkM44 lookAt = SkM44::LookAt(eye, centre, {0, 1, 0});
    const SkM44 placed = rotation({0, 0, 1}, view.rotationZ) * rotation({0, 1, 0}, view.rotationY) *
                         rotation({1, 0, 0}, view.rotationX) * lookAt * SkM44::Scale(1, 1, -1);
    const num2<int> resolution = getResolution();
    const float half = static_cast<float>(std::max(resolution.x, resolution.y)) * 0.5f;
    const float far = std::max(view.perspectiveDistance, 1.0f);
    const float angle = 2.0f * std::atan(half / far);
    return SkM44::Scale(half, half, 1) * SkM44::Perspective(0.1f, far, angle) * placed;
}

SkM44 CompNode::cameraMatrix() const {
    return getAttr(compIds().cameraMatrix).as<SkM44>();
}

Attribute* CompNode::cameraMatrixAttr() const {
    return getActiveAttribute(compIds().cameraMatrix);
}

void CompNode::calcCameraMatrix(Var& out, InputManager& manager) {
    if (SkM44* matrix = orrery::heldValue<SkM44>(out))
        *matrix = cameraMatrix(manager);
}
