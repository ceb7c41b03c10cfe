#include "core/nodes/ModifierHelper.h"

#include "core/graph/Attribute.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/evaluation/TransformQueries.h"

#include <optional>

namespace {

struct Ids {
    int affectOnly = getAttrId(requireDefinition_("particleModifier"), "affectOnly");
    int affectId = getAttrId(requireDefinition_("particleModifier"), "affectId");
    int falloffs = getAttrId(requireDefinition_("particleModifier"), "falloffs");
};

const Ids& ids() {
    static const Ids attributeIds;
    return attributeIds;
}

} // namespace

void ModifierHelper::getAffectFilter(AffectFilter& filter, InputManager& manager) {
    filter.affectId = manager.value<int>(manager.internal(ids().affectId));
    filter.affectOnly = manager.value<bool>(manager.internal(ids().affectOnly));
}

std::vector<double> ModifierHelper::getParticleStrengths(InputManager& manager, const ParticlePoolData& pool,
                                                         const AffectFilter& filter) {
    Attribute* falloffs = getActiveAttribute(ids().falloffs);
    if (!falloffs || falloffs->getChildren().empty())
        return {};
    const std::optional<SkMatrix> transform = getContextTransform(&manager);
    std::vector<num2<double>> positions;
    positions.reserve(pool.particles.size());
    for (const ParticleData& particle : pool.particles) {
        if (isSkipped(particle, filter))
            continue;
        num2<double> position{particle.position.x * pool.worldScale, particle.position.y * pool.worldScale};
        if (transform) {
            const SkPoint mapped = transform->mapXY(float(position.x), float(position.y));
            position = {mapped.x(), mapped.y()};
        }
        positions.push_back(position);
    }
    return orrery::evaluateFalloffsForPositions(manager, falloffs->getChildren(), positions);
}

bool ModifierHelper::isSkipped(const ParticleData& particle, const AffectFilter& filter) {
    return !particle.alive || (filter.affectOnly && !matchesAffectId(particle, filter));
}

bool ModifierHelper::matchesAffectId(const ParticleData& particle, const AffectFilter& filter) {
    return particle.emitterIndex == filter.affectId;
}
