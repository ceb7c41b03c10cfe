#include "core/script/ParticleObjects.h"

#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/ScriptObjects.h"

#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

namespace orrery {
namespace {

// The property names, looked up once per call rather than once per particle.
struct Keys {
    explicit Keys(v8::Isolate* isolate)
        : internalIndex(scriptKey(isolate, "internalIndex")), uniqueId(scriptKey(isolate, "uniqueId")),
          velocity(scriptKey(isolate, "velocity")), scale(scriptKey(isolate, "scale")),
          alive(scriptKey(isolate, "alive")), rotation(scriptKey(isolate, "rotation")),
          age(scriptKey(isolate, "age")), lifespan(scriptKey(isolate, "lifespan")),
          mass(scriptKey(isolate, "mass")), position(scriptKey(isolate, "position")),
          strength(scriptKey(isolate, "strength")), color(scriptKey(isolate, "color")),
          x(scriptKey(isolate, "x")), y(scriptKey(isolate, "y")), r(scriptKey(isolate, "r")),
          g(scriptKey(isolate, "g")), b(scriptKey(isolate, "b")), a(scriptKey(isolate, "a")) {}

    v8::Local<v8::String> internalIndex, uniqueId, velocity, scale, alive, rotation, age, lifespan, mass,
        position, strength, color, x, y, r, g, b, a;
};

void set(v8::Local<v8::Context> context, v8::Local<v8::Object> object, v8::Local<v8::String> key,
         v8::Local<v8::Value> value) {
    static_cast<void>(object->Set(context, key, value).FromMaybe(false));
}

// A point object whose numbers carry single precision, as nested numbers do.
v8::Local<v8::Object> pointObject(v8::Isolate* isolate, v8::Local<v8::Context> context, const Keys& keys,
                                  double x, double y) {
    const v8::Local<v8::Object> point = v8::Object::New(isolate);
    set(context, point, keys.x, v8::Number::New(isolate, double(float(x))));
    set(context, point, keys.y, v8::Number::New(isolate, double(float(y))));
    return point;
}

} // namespace

v8::Local<v8::Array> particleObjects(v8::Isolate* isolate, const ParticlePoolData& pool,
                                     const std::function<bool(const ParticleData&)>& skipped,
                                     const std::vector<double>& weights, double factor) {
    v8::EscapableHandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const Keys keys(isolate);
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
        set(context, object, keys.internalIndex, v8::Integer::New(isolate, int(i)));
        set(context, object, keys.uniqueId, v8::Integer::New(isolate, particle.uniqueId));
        set(context, object, keys.velocity,
            pointObject(isolate, context, keys, particle.velocity.x + particle.scriptVelocity.x,
                        particle.velocity.y + particle.scriptVelocity.y));
        set(context, object, keys.scale,
            pointObject(isolate, context, keys, particle.scale.x, particle.scale.y));
        set(context, object, keys.alive, v8::Boolean::New(isolate, particle.alive));
        set(context, object, keys.rotation, v8::Number::New(isolate, particle.rotation));
        set(context, object, keys.age,
            v8::Number::New(isolate, (1.0 - double(particle.life)) * double(particle.lifespan)));
        set(context, object, keys.lifespan, v8::Number::New(isolate, particle.lifespan));
        set(context, object, keys.mass, v8::Number::New(isolate, particle.mass));
        set(context, object, keys.position,
            pointObject(isolate, context, keys, particle.position.x * pool.worldScale,
                        particle.position.y * pool.worldScale));
        set(context, object, keys.strength, v8::Number::New(isolate, strength));
        const v8::Local<v8::Object> color = v8::Object::New(isolate);
        set(context, color, keys.r, v8::Integer::New(isolate, int((particle.color >> 16) & 0xFFu)));
        set(context, color, keys.g, v8::Integer::New(isolate, int((particle.color >> 8) & 0xFFu)));
        set(context, color, keys.b, v8::Integer::New(isolate, int(particle.color & 0xFFu)));
        set(context, color, keys.a, v8::Integer::New(isolate, int(particle.color >> 24)));
        set(context, object, keys.color, color);
        static_cast<void>(array->Set(context, count++, object).FromMaybe(false));
    }
    return scope.Escape(array);
}

} // namespace orrery
