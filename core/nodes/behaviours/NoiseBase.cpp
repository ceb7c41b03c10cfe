#include "core/nodes/behaviours/NoiseBase.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/ChannelValues.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/NumberConversion.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

struct Ids {
    int minimum = orrery::attrIdOf("noiseEngine", "minimum");
    int maximum = orrery::attrIdOf("noiseEngine", "maximum");
    int frequency = orrery::attrIdOf("noiseEngine", "frequency");
    int separateChannels = orrery::attrIdOf("noiseEngine", "separateChannels");
    int offset = orrery::attrIdOf("noiseEngine", "offset");
    int noisePosition = orrery::attrIdOf("noiseEngine", "noisePosition");
    int time = orrery::attrIdOf("noiseEngine", "time");
    int timeScale = orrery::attrIdOf("noiseEngine", "timeScale");
    int usePosition = orrery::attrIdOf("noiseEngine", "usePosition");
    int useIndex = orrery::attrIdOf("noiseEngine", "useIndex");
    int fractalType = orrery::attrIdOf("noiseEngine", "fractalType");
    int interpolation = orrery::attrIdOf("noiseEngine", "interpolation");
    int stagger = orrery::attrIdOf("noiseEngine", "stagger");
    int looping = orrery::attrIdOf("noiseEngine", "looping");
    int loopLength = orrery::attrIdOf("noiseEngine", "loopLength");
    int octaves = orrery::attrIdOf("noiseEngine", "octaves");
    int lacunarity = orrery::attrIdOf("noiseEngine", "lacunarity");
    int gain = orrery::attrIdOf("noiseEngine", "gain");
    int curlAmplitude = orrery::attrIdOf("noiseEngine", "curlAmplitude");
    int curl = orrery::attrIdOf("noiseEngine", "curl");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

template <typename T> void pullInto(InputManager& manager, int id, T& target) {
    manager.pull(manager.internal(id), target);
}

// Eases the blend between the two loop samples.
double easeLoop(double u) {
    return u < 0.5 ? 2 * u * u : (4 - 2 * u) * u - 1;
}

} // namespace

void noiseBase::setup() {
    Attribute* out = getActiveAttribute("out");
    out->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Falloffs>(),
         context::contextId<context::Strength>(), context::contextId<context::DeformerUseNormals>(),
         context::contextId<context::DeformerStrengthToZero>(), context::contextId<context::Position>()});
    out->context().setPullOnly();
    out->updateContextRequirements();
}

void noiseBase::reconfigure() {
    ElementNode::reconfigure();
    BehaviourUtils::configurePositionListener(this);
}

void noiseBase::pullSettings(InputManager& manager) {
    pullInto(manager, ids().minimum, settings.minimum);
    pullInto(manager, ids().maximum, settings.maximum);
    pullInto(manager, ids().frequency, settings.frequency);
    pullInto(manager, ids().separateChannels, settings.separateChannels);
    pullInto(manager, ids().offset, settings.offset);
    pullInto(manager, ids().noisePosition, settings.noisePosition);
    pullInto(manager, ids().time, settings.time);
    pullInto(manager, ids().timeScale, settings.timeScale);
    pullInto(manager, ids().usePosition, settings.usePosition);
    pullInto(manager, ids().useIndex, settings.useIndex);
    // Read for stored scenes; the generator keeps its summed octaves and quintic interpolation.
    pullInto(manager, ids().fractalType, settings.fractalType);
    pullInto(manager, ids().interpolation, settings.interpolation);
    pullInto(manager, ids().stagger, settings.stagger);
    pullInto(manager, ids().looping, settings.looping);
    pullInto(manager, ids().loopLength, settings.loopLength);
    if (settings.minimum > settings.maximum)
        std::swap(settings.minimum, settings.maximum);
    settings.time *= settings.timeScale;
    settings.loopLength = orrery::truncateToInt(settings.loopLength * settings.timeScale);
    settings.loopStep = 6.28318 / settings.loopLength;
    settings.index = settings.useIndex ? manager.contextValue<context::Index>(0) : 0;
    settings.falloffs = manager.contextValue<context::Falloffs>();
    settings.strength = manager.contextValue<context::Strength>(1.0);
    settings.useNormals = manager.contextValue<context::DeformerUseNormals>(false);
    settings.strengthToZero = manager.contextValue<context::DeformerStrengthToZero>(true);
    if (settings.usePosition) {
        if (const std::optional<num2<double>> position = evaluationPosition(manager))
            settings.noisePosition = settings.noisePosition + *position;
    }
    generator.setFrequency(settings.frequency * 0.01);
}

void noiseBase::pullFractalSettings(InputManager& manager) {
    pullInto(manager, ids().octaves, octaves);
    pullInto(manager, ids().lacunarity, lacunarity);
    pullInto(manager, ids().gain, gain);
    pullInto(manager, ids().curlAmplitude, curlAmplitude);
    settings.curl = orrery::pulled<bool>(manager, ids().curl);
    if (settings.curl)
        generator.setPerturbAmplitude(curlAmplitude);
    generator.setOctaves(octaves);
    generator.calculateFractalBounding();
    generator.setLacunarity(lacunarity);
    generator.setGain(gain);
    generator.calculateFractalBounding();
}

int noiseBase::loopLength() const {
    return settings.looping ? settings.loopLength : 0;
}

double noiseBase::remap(double n) const {
    return ((n + 1) * 0.5 * (settings.maximum - settings.minimum) + settings.minimum) * settings.strength +
           settings.offset;
}

double noiseBase::weighted(double n) const {
    const double f = settings.strength * (settings.falloffs.empty() ? 1.0 : settings.falloffs.front());
    if (f == 1.0)
        return n;
    return settings.strengthToZero ? n * f : n * f + (1 - f) * settings.minimum;
}

double noiseBase::sample2D(double x, double y) const {
    const double stagger = settings.index * settings.stagger;
    const num2<double> at = settings.noisePosition;
    double sx = 0;
    double sy = 0;
    if (const int length = loopLength()) {
        const double angle = settings.loopStep * settings.time;
        double cx = std::cos(angle) * length;
        double cy = std::sin(angle) * length;
        if (settings.curl)
            generator.gradientPerturbFractal2D(cx, cy);
        sx = x + cx + at.x + stagger;
        sy = y + cy + at.y + stagger;
    } else {
        sx = x + settings.time + at.x + stagger;
        sy = y + settings.time + at.y + stagger;
        if (settings.curl)
            generator.gradientPerturbFractal2D(sx, sy);
    }
    return remap(generator.getNoise2D(sx, sy));
}

double noiseBase::sample3D(double x, double y, double z) const {
    const double stagger = settings.index * settings.stagger;
    double sx = x + stagger + settings.noisePosition.x;
    double sy = y + stagger + settings.noisePosition.y;
    double sz = z + stagger;
    if (settings.curl)
        generator.gradientPerturbFractal3D(sx, sy, sz);
    return remap(generator.getNoise3D(sx, sy, sz));
}

double noiseBase::samplePoint(int i) const {
    const num2<double> p = samplePath->pointAt(i);
    const int length = loopLength();
    if (!length)
        return sample3D(p.x, p.y, settings.time);
    const double within = std::fmod(settings.time, length);
    const double first = sample3D(p.x, p.y, within);
    const double second = sample3D(p.x, p.y, within - length);
    const double u = easeLoop(std::round(within) / length);
    return first * (1 - u) + second * u;
}

void noiseBase::applyNoise(Var& out) {
    if (PolyMesh* mesh = orrery::heldValue<PolyMesh>(out)) {
        deformMesh(*mesh);
        return;
    }
    if (auto* list = orrery::heldValue<std::vector<num2<double>>>(out)) {
        for (num2<double>& element : *list) {
            const double first = weighted(sample2D(element.x, element.y));
            const double second =
                settings.separateChannels ? weighted(sample2D(first + 500, element.y + 500)) : first;
            element = {first, second};
            settings.index += 1;
        }
        return;
    }
    if (auto* list = orrery::heldValue<std::vector<double>>(out)) {
        for (double& element : *list) {
            element = weighted(sample2D(element, 0));
            settings.index += 1;
        }
        return;
    }
    const double first = weighted(sample2D(50, 300));
    const double second = settings.separateChannels ? weighted(sample2D(250, 600)) : first;
    const double third = settings.separateChannels ? weighted(sample2D(500, 900)) : first;
    orrery::storeChannels(out, first, second, third);
}

void noiseBase::deformMesh(PolyMesh& mesh) {
    size_t counter = 0;
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const std::vector<num2<double>> normals = settings.useNormals || settings.offset != 0
                                                      ? orrery::getNormals(geometry)
                                                      : std::vector<num2<double>>{};
        samplePath = &geometry;
        const orrery::RepeatedLoops loops(geometry);
        for (int i = 0; i < geometry.pointCount(); ++i, ++counter) {
            const num2<double> p = geometry.pointAt(i);
            const double w =
                settings.strength * (counter < settings.falloffs.size() ? settings.falloffs[counter] : 1.0);
            const double c = samplePoint(i);
            const bool hasNormal = size_t(i) < normals.size();
            const num2<double> d = settings.useNormals && hasNormal ? normals[size_t(i)] : p * 0.01;
            num2<double> displacement = d * (w * c);
            if (!settings.strengthToZero)
                displacement = displacement + d * ((1 - w) * settings.minimum);
            if (hasNormal && settings.offset != 0)
                displacement = displacement + normals[size_t(i)] * settings.offset;
            geometry.setPoint(i, p + displacement);
        }
        loops.reclose(geometry);
    });
    samplePath = nullptr;
}
