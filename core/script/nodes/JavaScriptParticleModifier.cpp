#include "core/script/nodes/JavaScriptParticleModifier.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/ParticleExpression.h"
#include "core/script/ParticleObjects.h"
#include "core/script/ScriptObjects.h"

#include <spdlog/spdlog.h>
#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <string>
#include <vector>

namespace {

struct Ids {
    int enabled = getAttrId(requireDefinition_("javaScriptModifier"), "enabled");
    int strength = getAttrId(requireDefinition_("javaScriptModifier"), "strength");
    int array = getAttrId(requireDefinition_("javaScriptModifier"), "array");
    int expression = getAttrId(requireDefinition_("javaScriptModifier"), "expression");
    int time = getAttrId(requireDefinition_("javaScriptModifier"), "time");
};

const Ids& ids() {
    static const Ids attributeIds;
    return attributeIds;
}

} // namespace

void JavaScriptParticleModifier::setup() {
    DrawableNode::setup();
    setNodeOutput("out", &JavaScriptParticleModifier::calcOut);
    setNodeOutput("polyMesh", &JavaScriptParticleModifier::calcPolyMesh);
    getNodeAttribute("out")->context().setPullOnly();
    runtime_.init({});
}

void JavaScriptParticleModifier::shutdown() {}

bool JavaScriptParticleModifier::requiresShutdown() {
    return true;
}

bool JavaScriptParticleModifier::hasOutline() const {
    return true;
}

void JavaScriptParticleModifier::calcPolyMesh(Var&, InputManager&) {}

void JavaScriptParticleModifier::calcOut(Var& out, InputManager& manager) {
    if (out.type() != typeid(ParticlePoolData) || !isEnabled())
        return;
    bool enabled = false;
    manager.pull<bool>(manager.internal(ids().enabled), enabled);
    if (!enabled)
        return;
    ParticlePoolData& pool = *out.as_ptr<ParticlePoolData>();
    const double factor = manager.value<double>(manager.internal(ids().strength)) * 0.01;
    if (factor == 0.0)
        return;
    AffectFilter filter;
    getAffectFilter(filter, manager);
    const std::vector<double> weights = getParticleStrengths(manager, pool, filter);
    Attribute* array = getNodeAttribute(ids().array);
    const std::vector<Attribute*> inputs = array ? array->getChildren() : std::vector<Attribute*>();
    std::string expression;
    manager.pull<std::string>(manager.internal(ids().expression), expression);
    int time = 0;
    manager.pull<int>(manager.internal(ids().time), time);
    bool ran = false;
    runtime_.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                   orrery::JSLayerContextData::Table& storedValues,
                                   orrery::JSCoreApi& module) {
        v8::Context::Scope contextScope(context);
        const v8::Local<v8::Array> particles = orrery::particleObjects(
            isolate, pool, [&filter](const ParticleData& particle) { return isSkipped(particle, filter); },
            weights, factor);
        const v8::Local<v8::Object> global = context->Global();
        static_cast<void>(
            global->Set(context, orrery::scriptKey(isolate, "time"), v8::Integer::New(isolate, time))
                .FromMaybe(false));
        if (!global->Set(context, orrery::scriptKey(isolate, "particles"), particles).FromMaybe(false)) {
            spdlog::error("Failed to set particlesArray in the V8 context.");
            return;
        }
        orrery::calculateParticleExpression(expression, inputs, manager, pool, isolate, context, storedValues,
                                            module);
        ran = true;
    });
    if (ran)
        out.set_value(pool);
}
