#include "core/nodes/behaviours/SubMeshBehaviour.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/MeshUtils.h"
#include "core/geometry/PathMeasure.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AnyOtherConnections.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

struct Ids {
    int shapeScale = orrery::attrIdOf("subMesh", "shapeScale");
    int shapeRotation = orrery::attrIdOf("subMesh", "shapeRotation");
    int shapePosition = orrery::attrIdOf("subMesh", "shapePosition");
    int shapeTimeOffset = orrery::attrIdOf("subMesh", "shapeTimeOffset");
    int levelMode = orrery::attrIdOf("subMesh", "levelMode");
    int shapeVisibility = orrery::attrIdOf("subMesh", "shapeVisibility");
    int transformAroundCenter = orrery::attrIdOf("subMesh", "transformAroundCenter");
    int flattenMeshAtLevel = orrery::attrIdOf("subMesh", "flattenMeshAtLevel");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int shapeOpacity = orrery::attrIdOf("subMesh", "shapeOpacity");
    int levels = orrery::attrIdOf("subMesh", "levels");
    int fillReplacementMode = orrery::attrIdOf("subMesh", "fillReplacementMode");
    int strokeReplacementMode = orrery::attrIdOf("subMesh", "strokeReplacementMode");
    int opacityMode = orrery::attrIdOf("subMesh", "opacityMode");
    int indexMode = orrery::attrIdOf("subMesh", "indexMode");
    int material = orrery::attrIdOf("subMesh", "material");
    int stroke = orrery::attrIdOf("subMesh", "stroke");
    int filters = orrery::attrIdOf("subMesh", "filters");
    int deformers = orrery::attrIdOf("subMesh", "deformers");
    int fillBehaviours = orrery::attrIdOf("subMesh", "fillBehaviours");
    int strokeBehaviours = orrery::attrIdOf("subMesh", "strokeBehaviours");
    int filterOut = orrery::attrIdOf("filter", "out");
    int behaviourOut = orrery::attrIdOf("behaviourBase", "out");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// Whether the replacement mode lets a new style onto a mesh that has one or not.
bool replaces(short mode, bool has) {
    return mode == 0 || (mode == 1 && !has) || (mode == 2 && has);
}

} // namespace

// The settings and running counts of one pass over a mesh tree.
struct subMeshBehaviour::Pass {
    InputManager* manager = nullptr;
    num2<double> scale{1, 1};
    double rotation = 0;
    num2<double> position{0, 0};
    double timeOffset = 0;
    short levelMode = 0;
    bool visible = true;
    bool aroundCentre = false;
    bool flatten = false;
    double strength = 1;
    double opacity = 100;
    short fillMode = 0;
    short strokeMode = 0;
    short opacityMode = 0;
    short indexMode = 0;
    bool driven = false;
    bool timeDriven = false;
    int low = 0;
    int high = INT_MAX;
    num2<double> origin{0, 0};
    std::vector<double> weights;
    int processed = 0;
};

void subMeshBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &subMeshBehaviour::calcOut);
    getNodeAttribute("out")->context().setPullOnly();
    getNodeAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void subMeshBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    Pass pass;
    pass.manager = &manager;
    pass.scale = pulled<num2<double>>(manager, ids().shapeScale);
    pass.rotation = pulled<double>(manager, ids().shapeRotation);
    pass.position = pulled<num2<double>>(manager, ids().shapePosition);
    pass.timeOffset = pulled<double>(manager, ids().shapeTimeOffset);
    pass.levelMode = pulled<short>(manager, ids().levelMode);
    pass.visible = pulled<bool>(manager, ids().shapeVisibility);
    pass.aroundCentre = pulled<bool>(manager, ids().transformAroundCenter);
    pass.flatten = pulled<bool>(manager, ids().flattenMeshAtLevel);
    pass.strength = pulled<double>(manager, ids().strength) * 0.01;
    pass.opacity = pulled<double>(manager, ids().shapeOpacity);
    const auto levels = pulled<num2<int>>(manager, ids().levels);
    pass.fillMode = pulled<short>(manager, ids().fillReplacementMode);
    pass.strokeMode = pulled<short>(manager, ids().strokeReplacementMode);
    pass.opacityMode = pulled<short>(manager, ids().opacityMode);
    pass.indexMode = pulled<short>(manager, ids().indexMode);
    pass.driven = orrery::anyOtherConnections(
        {getActiveAttribute(ids().shapeScale), getActiveAttribute(ids().shapeRotation),
         getActiveAttribute(ids().shapePosition), getActiveAttribute(ids().shapeVisibility),
         getActiveAttribute(ids().shapeOpacity)});
    pass.timeDriven = orrery::anyOtherConnections({getActiveAttribute(ids().shapeTimeOffset)});
    if (pass.levelMode >= 1 && pass.levelMode <= 3) {
        pass.low = pass.high = pass.levelMode;
    } else if (pass.levelMode == 4) {
        pass.low = 0;
        pass.high = INT_MAX;
    } else {
        pass.low = std::min(levels.x, levels.y);
        pass.high = std::max(levels.x, levels.y);
    }
    pass.origin = evaluationPosition(manager).value_or(num2<double>{0, 0});
    const int count = countSubMeshes(*mesh, 0, pass);
    const context::Scope<context::Count> counted(manager, count);
    const context::Scope<context::Index> first(manager, 0);
    pass.weights.assign(size_t(count), 1.0);
    if (!falloffAttributes().empty()) {
        std::vector<num2<double>> positions;
        collectPositions(*mesh, 0, pass, positions);
        pass.weights = orrery::evaluateFalloffsForPositions(manager, falloffAttributes(), positions);
    }
    visitSubMeshes(*mesh, 0, 0, int(mesh->submeshes.size()), pass);
}

int subMeshBehaviour::countSubMeshes(PolyMesh& mesh, int level, const Pass& pass) const {
    int count = 0;
    if (level >= pass.low &&
        (mesh.geometry()->pointCount() > 0 || pass.levelMode == 1 || pass.levelMode == 2))
        ++count;
    if (level < pass.high) {
        for (PolyMesh& child : mesh.submeshes)
            count += countSubMeshes(child, level + 1, pass);
    }
    return count;
}

void subMeshBehaviour::collectPositions(PolyMesh& mesh, int level, const Pass& pass,
                                        std::vector<num2<double>>& positions) const {
    if (level >= pass.low)
        positions.push_back(orrery::MeshUtils::getMeshPosition(&mesh) + pass.origin);
    if (level < pass.high) {
        for (PolyMesh& child : mesh.submeshes)
            collectPositions(child, level + 1, pass, positions);
    }
}

void subMeshBehaviour::visitSubMeshes(PolyMesh& mesh, int level, int childIndex, int siblings, Pass& pass) {
    if (level >= pass.low)
        processSubMesh(mesh, childIndex, siblings, pass);
    if (level >= pass.high)
        return;
    const int children = int(mesh.submeshes.size());
    for (int i = 0; i < children; ++i)
        visitSubMeshes(mesh.submeshes[size_t(i)], level + 1, i, children, pass);
}

void subMeshBehaviour::processSubMesh(PolyMesh& mesh, int childIndex, int siblings, Pass& pass) {
    InputManager& manager = *pass.manager;
    const num2<double> position = orrery::MeshUtils::getMeshPosition(&mesh) + pass.origin;
    const size_t k = size_t(pass.processed);
    const double w = (k < pass.weights.size() ? pass.weights[k] : 1.0) * pass.strength;
    std::optional<context::Scope<context::Count>> count;
    if (pass.indexMode == 1)
        count.emplace(manager, siblings);
    const context::Scope<context::Index> index(manager, pass.indexMode != 0 ? childIndex : pass.processed);
    const context::Scope<context::Position> at(manager, position);
    const context::Scope<context::ChildIndex> child(manager, childIndex);

    if (pass.flatten && !mesh.submeshes.empty()) {
        if (!mesh.fill && !mesh.stroke)
            adoptDescendantMaterial(mesh, mesh);
        const orrery::Path flattened = mesh.getFlattenedPath();
        mesh.submeshes.clear();
        mesh.setGeometry(flattened);
    }
    applyToSubMesh(mesh, pass);
    if (pass.visible) {
        mesh.setOpacity(pass.opacityMode != 0 ? mesh.opacity() * pass.opacity * 0.01 : pass.opacity * 0.01);
        Manipulator2D parts;
        parts.position = {pass.position.x * w, pass.position.y * w};
        parts.rotation = pass.rotation * w;
        parts.scale = {(1 - w) + w * pass.scale.x, (1 - w) + w * pass.scale.y};
        SkMatrix m = parts.convert();
        if (pass.aroundCentre) {
            const SkPoint o = mesh.totalTransform().mapXY(0, 0);
            const orrery::Rect box = mesh.fullBoundingBox();
            const auto cx = float(box.position.x + box.size.x / 2 - o.x());
            const auto cy = float(box.position.y + box.size.y / 2 - o.y());
            m = SkMatrix::Concat(SkMatrix::Concat(SkMatrix::Translate(cx, cy), m),
                                 SkMatrix::Translate(-cx, -cy));
        }
        mesh.setTransform(SkMatrix::Concat(mesh.transform(), m));
    } else {
        mesh.setVisible(false);
    }
    ++pass.processed;
}

void subMeshBehaviour::applyToSubMesh(PolyMesh& mesh, Pass& pass) {
    using orrery::pulled;
    InputManager& manager = *pass.manager;
    if (pass.timeDriven)
        pass.timeOffset = pulled<double>(manager, ids().shapeTimeOffset);
    std::optional<context::Scope<context::TimeOffset>> shifted;
    if (pass.timeDriven)
        shifted.emplace(manager, manager.contextValue<context::TimeOffset>() + pass.timeOffset);
    if (pass.driven || pass.timeDriven) {
        pass.visible = pulled<bool>(manager, ids().shapeVisibility);
        if (!pass.visible)
            return;
        pass.scale = pulled<num2<double>>(manager, ids().shapeScale);
        if (std::abs(pass.scale.x) < 0.001 && std::abs(pass.scale.y) < 0.001)
            return;
        pass.rotation = pulled<double>(manager, ids().shapeRotation);
        pass.position = pulled<num2<double>>(manager, ids().shapePosition);
        pass.opacity = pulled<double>(manager, ids().shapeOpacity);
    }
    const Attribute* materialLink = getActiveAttribute(ids().material);
    const Attribute* strokeLink = getActiveAttribute(ids().stroke);
    const NodeBase* fillNode = materialLink ? materialLink->inputNode() : nullptr;
    const NodeBase* strokeNode = strokeLink ? strokeLink->inputNode() : nullptr;
    double length = 0;
    if (fillNode || strokeNode)
        length = orrery::PathMeasure(*mesh.geometry()).length();
    if (fillNode && replaces(pass.fillMode, bool(mesh.fill)) && fillNode->getType() == "colorMaterial") {
        const context::Scope<context::Length> along(manager, length);
        mesh.fill = manager.value<VectorFill>(manager.internal(ids().material));
    }
    if (strokeNode && replaces(pass.strokeMode, bool(mesh.stroke)) &&
        strokeNode->getType() == "strokeMaterial") {
        const context::Scope<context::Length> along(manager, length);
        mesh.stroke = manager.value<Stroke>(manager.internal(ids().stroke));
    }
    const auto runEach = [&](int listId, int outId) {
        const Attribute* list = getActiveAttribute(listId);
        if (!list)
            return;
        for (Attribute* entry : list->getChildren()) {
            if (!entry->inputNode())
                continue;
            manager.pull(manager.external(entry, outId), mesh);
        }
    };
    runEach(ids().filters, ids().filterOut);
    runEach(ids().deformers, ids().behaviourOut);
    const auto restyle = [&](int listId, auto& style) {
        const Attribute* list = getActiveAttribute(listId);
        if (!style || !list)
            return;
        auto copy = *style;
        for (Attribute* entry : list->getChildren())
            manager.pull(entry, copy);
        style = std::move(copy);
    };
    restyle(ids().fillBehaviours, mesh.fill);
    restyle(ids().strokeBehaviours, mesh.stroke);
}

void subMeshBehaviour::adoptDescendantMaterial(PolyMesh& target, PolyMesh& mesh) {
    for (PolyMesh& child : mesh.submeshes) {
        if (child.fill)
            target.fill = child.fill;
        if (child.stroke)
            target.stroke = child.stroke;
        if (target.fill || target.stroke)
            return;
        adoptDescendantMaterial(target, child);
    }
}
