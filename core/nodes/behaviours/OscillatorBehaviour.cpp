#include "core/nodes/behaviours/OscillatorBehaviour.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/ChannelValues.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Color.h"

#include <cmath>
#include <vector>

namespace {

struct Ids {
    int time = orrery::attrIdOf("oscillator", "time");
    int minimum = orrery::attrIdOf("oscillator", "minimum");
    int maximum = orrery::attrIdOf("oscillator", "maximum");
    int frequency = orrery::attrIdOf("oscillator", "frequency");
    int offset = orrery::attrIdOf("oscillator", "offset");
    int strengthToZero = orrery::attrIdOf("oscillator", "strengthToZero");
    int trigType = orrery::attrIdOf("oscillator", "trigType");
    int waveType = orrery::attrIdOf("oscillator", "waveType");
    int separateChannels = orrery::attrIdOf("oscillator", "separateChannels");
    int strength = orrery::attrIdOf("oscillator", "strength");
    int useNormals = orrery::attrIdOf("oscillator", "useNormals");
    int timeScale = orrery::attrIdOf("oscillator", "timeScale");
    int stagger = orrery::attrIdOf("oscillator", "stagger");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

struct oscillatorBehaviour::Wave {
    short trigType = 0;
    short waveType = 0;
    double minimum = 0;
    double maximum = 0;
    double frequency = 0;
    double time = 0;
    double strength = 1;
    double offset = 0;
    bool separateChannels = false;
    const std::vector<double>* falloffs = nullptr;
    double pi = std::acos(-1.0);
    double twoPi = 2 * std::acos(-1.0);

    // The wave at the angle, -1 to 1 (the tangent unbounded).
    double wave(double angle) const {
        const double u = angle / twoPi + (trigType == 1 ? 0.25 : 0.0);
        const double f = std::fmod(std::fmod(u, 1.0) + 1.0, 1.0);
        switch (waveType) {
        case 0:
            if (trigType == 0)
                return std::sin(twoPi * (angle / twoPi));
            if (trigType == 1)
                return std::sin(twoPi * (angle / twoPi + 0.25));
            return std::tan(angle);
        case 1:
            return f < 0.5 ? 1.0 : -1.0;
        case 2: {
            const double g = std::fmod(f + 0.25, 1.0);
            return g < 0.5 ? 4 * g - 1 : 3 - 4 * g;
        }
        default:
            return f < 0.5 ? 2 * f : 2 * f - 2;
        }
    }

    double range(double w) const { return (w + 1) * (maximum - minimum) * 0.5 + minimum; }
};

void oscillatorBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &oscillatorBehaviour::oscillate);
    getActiveAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
}

void oscillatorBehaviour::oscillate(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    getFalloffs(out, manager);
    Wave wave;
    const double time = pulled<double>(manager, ids().time);
    wave.minimum = pulled<double>(manager, ids().minimum);
    wave.maximum = pulled<double>(manager, ids().maximum);
    wave.frequency = pulled<double>(manager, ids().frequency);
    wave.offset = pulled<double>(manager, ids().offset);
    const bool strengthToZero = pulled<bool>(manager, ids().strengthToZero);
    wave.trigType = pulled<short>(manager, ids().trigType);
    wave.waveType = pulled<short>(manager, ids().waveType);
    wave.separateChannels = pulled<bool>(manager, ids().separateChannels);
    wave.strength = pulled<double>(manager, ids().strength) * 0.01;
    const bool useNormals = pulled<bool>(manager, ids().useNormals);
    const double timeScale = pulled<double>(manager, ids().timeScale) * 0.1;
    const double stagger = pulled<double>(manager, ids().stagger);
    // Without an index the stagger still moves the time by one step.
    const int index = manager.contextValue<context::Index>(1);
    wave.time = (time + index * stagger) * timeScale;
    wave.falloffs = &falloffStrengths;
    if (PolyMesh* mesh = orrery::heldValue<PolyMesh>(out)) {
        oscillateMesh(*mesh, wave, useNormals,
                      strengthToZero ? std::nullopt : std::optional<double>(wave.minimum));
        return;
    }
    if (out.type() == typeid(Color))
        wave.offset += 127.5;
    oscillateValue(out, wave, strengthToZero);
}

void oscillatorBehaviour::oscillateValue(Var& out, const Wave& wave, bool strengthToZero) const {
    const double phase = wave.frequency * 3.14159;
    const double strength = wave.strength * (wave.falloffs->empty() ? 1.0 : wave.falloffs->front());
    const auto channel = [&](double angle) {
        double v = wave.range(wave.wave(angle));
        if (strength != 1.0)
            v = strengthToZero ? v * strength : v * strength + (1 - strength) * wave.minimum;
        return v + wave.offset;
    };
    const double first = channel(phase + wave.time);
    double second = first;
    double third = first;
    if (wave.separateChannels) {
        const bool pair = out.type() == typeid(num2<double>) || out.type() == typeid(num2<int>);
        // The offsets are radians, not fractions of a cycle.
        second = channel(phase + (wave.time + (pair ? 0.5 : 0.333)));
        third = channel(phase + (wave.time + 0.666));
    }
    orrery::storeChannels(out, first, second, third);
}

void oscillatorBehaviour::oscillateMesh(PolyMesh& mesh, const Wave& wave, bool useNormals,
                                        std::optional<double> rest) const {
    size_t counter = 0;
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const std::vector<num2<double>> normals =
            useNormals || wave.offset != 0 ? orrery::getNormals(geometry) : std::vector<num2<double>>{};
        const int count = geometry.pointCount();
        // A single point has no length to spread a cycle over: its phase stays at the time's.
        const double step = count > 1 ? 6.28318 / (count - 1) * wave.frequency : 0.0;
        const orrery::RepeatedLoops loops(geometry);
        for (int j = 0; j < count; ++j, ++counter) {
            const num2<double> p = geometry.pointAt(j);
            const double c =
                wave.strength * (counter < wave.falloffs->size() ? (*wave.falloffs)[counter] : 1.0);
            const double d = wave.range(wave.wave(j * step + wave.time)) + wave.offset;
            const bool hasNormal = size_t(j) < normals.size();
            const num2<double> direction = hasNormal && useNormals ? normals[size_t(j)] : p * 0.01;
            num2<double> g = direction * (c * d);
            if (rest)
                g = g + direction * ((1 - c) * *rest);
            if (hasNormal && wave.offset != 0)
                g = g + normals[size_t(j)] * wave.offset;
            geometry.setPoint(j, p + g);
        }
        loops.reclose(geometry);
    });
}
