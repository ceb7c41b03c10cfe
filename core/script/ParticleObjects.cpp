#include "core/script/ParticleObjects.h"

#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/ScriptObjects.h"
#include "core/script/ScriptValues.h"

#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

namespace orrery {

v8::Local<v8::Array> particleObjects(v8::Isolate* isolate, const ParticlePoolData& pool,
                                     const std::function<bool(const ParticleData&)>& skipped,
                                     const std::vector<double>& weights, double factor) {
    v8::EscapableHandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const v8::Local<v8::Array> array = v8::Array::New(isolate);
    uint32_t count = 0;
    size_t rank = 0;
    for (size_t i = 0; i < pool.particles.size(); ++i) {
        const ParticleData& particle = pool.particles[i];
        if (skipped(particle))
            continue;
        const double strength = rank < weights.size() ? weights[rank] * factor : factor;
        ++rank;
        if (particle.activationStep > pool.step)
            continue;
        v8::HandleScope particleScope(isolate);
        const v8::Local<v8::Object> object = v8::Object::New(isolate);
        setObjectValue<int>(isolate, object, "internalIndex", int(i));
        setObjectValue<int>(isolate, object, "uniqueId", particle.uniqueId);
        setNestedNumber(isolate, object, "velocity", "x", particle.velocity.x + particle.scriptVelocity.x);
        setNestedNumber(isolate, object, "velocity", "y", particle.velocity.y + particle.scriptVelocity.y);
        setNestedNumber(isolate, object, "scale", "x", particle.scale.x);
        setNestedNumber(isolate, object, "scale", "y", particle.scale.y);
        static_cast<void>(
            object->Set(context, scriptKey(isolate, "alive"), v8::Boolean::New(isolate, particle.alive)).FromMaybe(false));
        setObjectValue<double>(isolate, object, "rotation", particle.rotation);
        setObjectValue<double>(isolate, object, "age", (1.0 - double(particle.life)) * double(particle.lifespan));
        setObjectValue<double>(isolate, object, "lifespan", particle.lifespan);
        setObjectValue<double>(isolate, object, "mass", particle.mass);
        setNestedNumber(isolate, object, "position", "x", particle.position.x * pool.worldScale);
        setNestedNumber(isolate, object, "position", "y", particle.position.y * pool.worldScale);
        setObjectValue<double>(isolate, object, "strength", strength);
        setNestedInteger(isolate, object, "color", "r", int((particle.color >> 16) & 0xFFu));
        setNestedInteger(isolate, object, "color", "g", int((particle.color >> 8) & 0xFFu));
        setNestedInteger(isolate, object, "color", "b", int(particle.color & 0xFFu));
        setNestedInteger(isolate, object, "color", "a", int(particle.color >> 24));
        static_cast<void>(array->Set(context, count++, object).FromMaybe(false));
    }
    return scope.Escape(array);
}

} // namespace orrery
