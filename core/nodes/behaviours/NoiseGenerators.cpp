#include "core/nodes/behaviours/NoiseGenerators.h"

#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"

#include <numbers>

namespace {

struct Ids {
    int jitter = orrery::attrIdOf("cellularNoise", "jitter");
    int distanceFunction = orrery::attrIdOf("cellularNoise", "distanceFunction");
    int cellularType = orrery::attrIdOf("cellularNoise", "cellularType");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void simplexNoise::setup() {
    noiseBase::setup();
    setNodeOutput("out", &simplexNoise::calcOut);
}

void simplexNoise::calcOut(Var& out, InputManager& manager) {
    pullSettings(manager);
    generator.setNoiseType(NoiseGenerator::SimplexFractal);
    pullFractalSettings(manager);
    applyNoise(out);
}

void valueNoise::setup() {
    noiseBase::setup();
    setNodeOutput("out", &valueNoise::calcOut);
}

void valueNoise::calcOut(Var& out, InputManager& manager) {
    pullSettings(manager);
    generator.setNoiseType(NoiseGenerator::ValueFractal);
    pullFractalSettings(manager);
    applyNoise(out);
}

void cubicNoise::setup() {
    noiseBase::setup();
    setNodeOutput("out", &cubicNoise::calcOut);
}

void cubicNoise::calcOut(Var& out, InputManager& manager) {
    pullSettings(manager);
    generator.setNoiseType(NoiseGenerator::CubicFractal);
    pullFractalSettings(manager);
    applyNoise(out);
}

void flowFieldNoise::setup() {
    noiseBase::setup();
    setNodeOutput("out", &flowFieldNoise::calcOut);
}

void flowFieldNoise::calcOut(Var& out, InputManager& manager) {
    pullSettings(manager);
    generator.setNoiseType(NoiseGenerator::SimplexFractal);
    pullFractalSettings(manager);
    settings.stagger = 0;
    settings.separateChannels = false;
    settings.minimum = 0;
    settings.maximum = 2 * std::numbers::pi;
    settings.frequency *= 0.1;
    generator.setFrequency(settings.frequency * 0.01);
    applyNoise(out);
}

void cellularNoise::setup() {
    noiseBase::setup();
    setNodeOutput("out", &cellularNoise::calcOut);
}

void cellularNoise::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    pullSettings(manager);
    generator.setNoiseType(NoiseGenerator::Cellular);
    generator.setJitter(pulled<double>(manager, ids().jitter));
    const int distance = pulled<int>(manager, ids().distanceFunction);
    generator.setDistanceFunction(distance == 0   ? NoiseGenerator::Euclidean
                                  : distance == 1 ? NoiseGenerator::Manhattan
                                                  : NoiseGenerator::Hybrid);
    const int type = pulled<int>(manager, ids().cellularType);
    generator.setCellularType(type >= 0 && type <= 6 ? NoiseGenerator::CellularType(type)
                                                     : NoiseGenerator::DistanceRatio);
    lookupGenerator.setNoiseType(NoiseGenerator::Simplex);
    generator.setLookup(&lookupGenerator);
    applyNoise(out);
}
