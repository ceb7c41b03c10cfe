#include "core/nodes/distributions/PathDistribution.h"

#include "core/geometry/MeshWalk.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathMeasure.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"
#include "core/nodes/distributions/PathPlacement.h"

#include "include/core/SkContourMeasure.h"

#include <cmath>

namespace {

struct PathIds {
    explicit PathIds(const NodeDefinition* definition)
        : inputShape(getAttrId(definition, "inputShape")), count(getAttrId(definition, "count")),
          travel(getAttrId(definition, "travel")), flip(getAttrId(definition, "flip")),
          length(getAttrId(definition, "length")),
          calculateRotations(getAttrId(definition, "calculateRotations")),
          offset(getAttrId(definition, "offset")), mode(getAttrId(definition, "mode")),
          excludeEnd(getAttrId(definition, "excludeEnd")) {}

    int inputShape, count, travel, flip, length, calculateRotations, offset, mode, excludeEnd;
};

// The inputs that may be pulled again per mesh or contour.
struct PathInputs {
    Attribute* count;
    Attribute* travel;
    Attribute* flip;
    Attribute* length;
    Attribute* calculateRotations;
    Attribute* offset;
    Attribute* mode;
};

template <typename T> void pullIfConnected(const InputManager& manager, Attribute* attribute, T& value) {
    if (attribute && attribute->inputAttr())
        manager.pull(attribute, value);
}

void repull(const InputManager& manager, const PathInputs& inputs, distributions::PathSettings& settings) {
    pullIfConnected(manager, inputs.count, settings.count);
    pullIfConnected(manager, inputs.travel, settings.travel);
    pullIfConnected(manager, inputs.flip, settings.flip);
    if (inputs.length && inputs.length->inputAttr()) {
        manager.pull(inputs.length, settings.length);
        settings.length /= 100.0;
    }
    pullIfConnected(manager, inputs.calculateRotations, settings.rotations);
    pullIfConnected(manager, inputs.offset, settings.offset);
    pullIfConnected(manager, inputs.mode, settings.mode);
}

orrery::Path transformed(const orrery::Path& path, const SkMatrix& matrix) {
    orrery::Path copy = path;
    copy.transform(matrix);
    return copy;
}

} // namespace

void pathDistribution::setup() {
    setNodeOutput("out", &pathDistribution::calcOut);
}

void pathDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShape");
}

void pathDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const PathIds ids(definition());
    static const int polyMeshId = getAttrId(requireDefinition_("shape"), "polyMesh");
    const PathInputs inputs{manager.internal(ids.count),
                            manager.internal(ids.travel),
                            manager.internal(ids.flip),
                            manager.internal(ids.length),
                            manager.internal(ids.calculateRotations),
                            manager.internal(ids.offset),
                            manager.internal(ids.mode)};
    distributions::PathSettings settings;
    settings.count = manager.value<int>(inputs.count);
    settings.travel = manager.value<double>(inputs.travel);
    settings.flip = manager.value<bool>(inputs.flip);
    settings.length = manager.value<double>(inputs.length) / 100.0;
    settings.rotations = manager.value<bool>(inputs.calculateRotations);
    settings.offset = manager.value<double>(inputs.offset);
    settings.mode = manager.value<short>(inputs.mode);
    const bool excludeEnd = manager.value<bool>(manager.internal(ids.excludeEnd));
    distributions::preparePoints(*points, 0);

    Attribute* inputShape = manager.internal(ids.inputShape);
    if (!inputShape || !inputShape->inputAttr()) {
        setNotificationFlag(0);
        return;
    }
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, polyMeshId));
    const SkMatrix matrix = TransformNode::getTransform(inputShape->inputNode(), manager);
    const context::Scope<context::Index> outerIndex(manager, 0);

    if (settings.mode == 0) {
        orrery::Path whole;
        orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
            if (part.geometry()->pointCount() > 0)
                whole.append(transformed(*part.geometry(), matrix));
        });
        orrery::PathMeasure measure(whole);
        const context::Scope<context::Length> length(manager, measure.length());
        repull(manager, inputs, settings);
        points->useRotations = settings.rotations;
        distributions::placeAlongPath(*points, measure, settings,
                                      distributions::pathStep(settings, excludeEnd, whole));
        return;
    }

    int meshCount = 0;
    int contourCount = 0;
    orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
        ++meshCount;
        orrery::visitContours(*part.geometry(), [&](orrery::Path&&) { ++contourCount; });
    });
    int running = 0;
    orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
        if (part.geometry()->pointCount() == 0)
            return;
        const orrery::Path geometry = transformed(*part.geometry(), matrix);
        if (settings.mode == 1) {
            const context::Scope<context::Index> index(manager, running++);
            const context::Scope<context::Length> length(manager,
                                                         orrery::PathMeasure(*part.geometry()).length());
            const context::Scope<context::Count> count(manager, meshCount);
            repull(manager, inputs, settings);
            const double step = distributions::pathStep(settings, excludeEnd, geometry);
            points->useRotations = settings.rotations;
            orrery::PathMeasure measure(geometry);
            distributions::placeAlongPath(*points, measure, settings, step);
            return;
        }
        SkContourMeasureIter contours(geometry.path, false);
        while (sk_sp<SkContourMeasure> contour = contours.next()) {
            const context::Scope<context::Index> index(manager, running++);
            const context::Scope<context::Length> length(manager, double(contour->length()));
            const context::Scope<context::Count> count(manager, contourCount);
            repull(manager, inputs, settings);
            const double step = distributions::pathStep(settings, excludeEnd, geometry);
            points->useRotations = settings.rotations;
            distributions::placeAlongContour(*points, *contour, settings, step);
        }
    });
}
