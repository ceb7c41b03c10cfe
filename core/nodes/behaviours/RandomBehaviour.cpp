#include "core/nodes/behaviours/RandomBehaviour.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/ChannelValues.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/NumberConversion.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

struct Ids {
    int minimum = orrery::attrIdOf("random", "minimum");
    int maximum = orrery::attrIdOf("random", "maximum");
    int offset = orrery::attrIdOf("random", "offset");
    int seed = orrery::attrIdOf("random", "seed");
    int separateChannels = orrery::attrIdOf("random", "separateChannels");
    int useIndex = orrery::attrIdOf("random", "useIndex");
    int useNormals = orrery::attrIdOf("random", "useNormals");
    int strength = orrery::attrIdOf("random", "strength");
    int strengthToZero = orrery::attrIdOf("random", "strengthToZero");
    int useGraph = orrery::attrIdOf("random", "useGraph");
    int graph = orrery::attrIdOf("random", "graph");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

struct randomBehaviour::Settings {
    double minimum = 0;
    double maximum = 0;
    double offset = 0;
    int seed = 0;
    bool separateChannels = false;
    bool useNormals = false;
    double strength = 1;
    bool strengthToZero = false;
    std::optional<orrery::CompoundGraphSampler> graph;
    int index = 0;
    int sequence = 0;
    int seedHash = 0;
    const std::vector<double>* falloffs = nullptr;
};

void randomBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &randomBehaviour::calcOut);
    getActiveAttribute("out")->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Sequence>()});
}

void randomBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    getFalloffs(out, manager);
    Settings settings;
    settings.minimum = pulled<double>(manager, ids().minimum);
    settings.maximum = pulled<double>(manager, ids().maximum);
    if (std::abs(settings.maximum - settings.minimum) < std::numeric_limits<double>::epsilon())
        return;
    settings.offset = pulled<double>(manager, ids().offset);
    settings.seed = pulled<int>(manager, ids().seed);
    settings.separateChannels = pulled<bool>(manager, ids().separateChannels);
    const bool useIndex = pulled<bool>(manager, ids().useIndex);
    settings.useNormals = pulled<bool>(manager, ids().useNormals);
    settings.strength = pulled<double>(manager, ids().strength) * 0.01;
    settings.strengthToZero = pulled<bool>(manager, ids().strengthToZero);
    if (pulled<bool>(manager, ids().useGraph))
        settings.graph.emplace(getActiveAttribute(ids().graph), manager);
    settings.index = useIndex ? manager.contextValue<context::Index>(0) : 0;
    settings.sequence = manager.contextValue<context::Sequence>(0);
    settings.seedHash = static_cast<int>(QyRandom::hashSeed(settings.seed));
    settings.falloffs = &falloffStrengths;

    if (PolyMesh* mesh = orrery::heldValue<PolyMesh>(out)) {
        size_t counter = 0;
        displaceMesh(*mesh, settings, counter);
        return;
    }
    if (!falloffStrengths.empty())
        settings.strength *= falloffStrengths.front();
    applyToValue(out, settings);
}

double randomBehaviour::randomChannels(const Settings& settings, int k, int e) const {
    const int seed = k == 0
                         ? settings.seedHash
                         : static_cast<int>(QyRandom::hashSeed(orrery::wrappingSum(settings.seed, 300 * k)));
    const int stream = orrery::wrappingSum(orrery::wrappingSum(settings.sequence, e), k);
    double v = random.random(settings.minimum, settings.maximum, settings.index, seed, stream);
    const double range = settings.maximum - settings.minimum;
    if (settings.graph)
        v = settings.minimum + settings.graph->getValueAtPosition((v - settings.minimum) / range) * range;
    if (settings.strength != 1.0) {
        v = settings.strengthToZero ? v * settings.strength
                                    : v * settings.strength + (1.0 - settings.strength) * settings.minimum;
    }
    return v + settings.offset;
}

bool randomBehaviour::applyToValue(Var& out, const Settings& settings) const {
    if (auto* list = orrery::heldValue<std::vector<double>>(out)) {
        for (double& element : *list)
            element = randomChannels(settings, 0, orrery::truncateToInt(element));
        return true;
    }
    if (auto* list = orrery::heldValue<std::vector<int>>(out)) {
        for (int& element : *list)
            element = orrery::roundToInt(randomChannels(settings, 0, element));
        return true;
    }
    const double first = randomChannels(settings, 0, 0);
    const double second = settings.separateChannels ? randomChannels(settings, 1, 0) : first;
    const double third = settings.separateChannels ? randomChannels(settings, 2, 0) : first;
    return orrery::storeChannels(out, first, second, third);
}

void randomBehaviour::displaceMesh(PolyMesh& mesh, const Settings& settings, size_t& counter) const {
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const std::vector<num2<double>> normals =
            settings.useNormals ? orrery::getNormals(geometry) : std::vector<num2<double>>{};
        const orrery::RepeatedLoops loops(geometry);
        const std::vector<double>& falloffs = *settings.falloffs;
        for (int i = 0; i < geometry.pointCount(); ++i, ++counter) {
            const num2<double> p = geometry.pointAt(i);
            const double c = settings.strength * (counter < falloffs.size() ? falloffs[counter] : 1.0);
            const double g =
                random.random(settings.minimum, settings.maximum, i, settings.seedHash, 0) + settings.offset;
            const double h = settings.separateChannels ? random.random(settings.minimum, settings.maximum, i,
                                                                       settings.seedHash, 1) +
                                                             settings.offset
                                                       : g;
            const num2<double> d =
                settings.useNormals && size_t(i) < normals.size() ? normals[size_t(i)] : p * 0.01;
            num2<double> offset = num2<double>{g * d.x, h * d.y} * c;
            if (!settings.strengthToZero)
                offset = offset + d * ((1.0 - c) * settings.minimum);
            geometry.setPoint(i, p + offset);
        }
        loops.reclose(geometry);
    });
}
