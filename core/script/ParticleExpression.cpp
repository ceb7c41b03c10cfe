#include "core/script/ParticleExpression.h"

#include "core/nodes/data/ParticleEmitterData.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/NodeScriptRun.h"
#include "core/script/ScriptIsolate.h"
#include "core/script/ScriptObjects.h"

#include <spdlog/spdlog.h>
#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <cstdint>
#include <stdexcept>

namespace orrery {
namespace {

// The value at the dotted key path of the object; undefined where a step meets no object or no property.
v8::Local<v8::Value> valueAt(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& path) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Value> value = object;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('.', start), path.size());
        if (!value->IsObject() || !value.As<v8::Object>()
                                       ->Get(context, scriptKey(isolate, path.substr(start, end - start)))
                                       .ToLocal(&value))
            return v8::Undefined(isolate);
        start = end + 1;
    }
    return value;
}

// Reads the fields of one particle object strictly: a field of the wrong kind throws its description.
class StrictReader {
public:
    StrictReader(v8::Isolate* isolate, v8::Local<v8::Object> object, uint32_t element)
        : isolate_(isolate), object_(object), element_(element) {}

    double number(const char* path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsNumber())
            throw std::invalid_argument(where(path) + " is not a number");
        return value.As<v8::Number>()->Value();
    }
    int integer(const char* path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsNumber())
            throw std::invalid_argument(where(path) + " is not a number");
        return value->Int32Value(isolate_->GetCurrentContext()).FromMaybe(0);
    }
    bool boolean(const char* path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsBoolean())
            throw std::invalid_argument(where(path) + " is not a boolean");
        return value->BooleanValue(isolate_);
    }

private:
    std::string where(const char* path) const {
        return "particles[" + std::to_string(element_) + "]." + path;
    }

    v8::Isolate* isolate_;
    v8::Local<v8::Object> object_;
    uint32_t element_;
};

void writeParticle(const StrictReader& read, ParticleData& particle, double positionScale) {
    particle.scriptVelocity.x = read.number("velocity.x") - particle.velocity.x;
    particle.scriptVelocity.y = read.number("velocity.y") - particle.velocity.y;
    particle.scale.x = read.number("scale.x");
    particle.scale.y = read.number("scale.y");
    particle.alive = read.boolean("alive");
    particle.rotation = float(read.number("rotation"));
    particle.mass = read.number("mass");
    particle.lifespan = float(read.number("lifespan"));
    particle.position.x = read.number("position.x") / positionScale;
    particle.position.y = read.number("position.y") / positionScale;
    const uint32_t a = uint32_t(read.integer("color.a")) & 0xFFu;
    const uint32_t b = uint32_t(read.integer("color.b")) & 0xFFu;
    const uint32_t g = uint32_t(read.integer("color.g")) & 0xFFu;
    const uint32_t r = uint32_t(read.integer("color.r")) & 0xFFu;
    particle.color = a << 24 | r << 16 | g << 8 | b;
}

void readParticles(v8::Isolate* isolate, v8::Local<v8::Context> context, ParticlePoolData& pool) {
    v8::Local<v8::Value> particles;
    if (!context->Global()->Get(context, scriptKey(isolate, "particles")).ToLocal(&particles) ||
        !particles->IsArray())
        return;
    const v8::Local<v8::Array> array = particles.As<v8::Array>();
    const uint32_t length = array->Length();
    try {
        for (uint32_t i = 0; i < length; ++i) {
            v8::Local<v8::Value> element;
            if (!array->Get(context, i).ToLocal(&element) || !element->IsObject())
                continue;
            const StrictReader read(isolate, element.As<v8::Object>(), i);
            const uint32_t index = uint32_t(read.integer("internalIndex"));
            if (index >= pool.particles.size())
                continue;
            writeParticle(read, pool.particles[index], pool.worldScale);
        }
    } catch (const std::exception& error) {
        spdlog::error("JavaScript Error: {}.", error.what());
    }
}

void readEmitter(v8::Isolate* isolate, v8::Local<v8::Context> context, ParticleEmitterData& emitter) {
    const v8::Local<v8::Object> global = context->Global();
    v8::Local<v8::Value> lifespan;
    if (global->Get(context, scriptKey(isolate, "lifespan")).ToLocal(&lifespan) && lifespan->IsNumber())
        emitter.lifespan = float(lifespan.As<v8::Number>()->Value());
    v8::Local<v8::Value> particles;
    if (!global->Get(context, scriptKey(isolate, "particles")).ToLocal(&particles) || !particles->IsArray())
        return;
    const v8::Local<v8::Array> array = particles.As<v8::Array>();
    const uint32_t length = array->Length();
    emitter.positions.resize(length);
    emitter.speeds.resize(length);
    emitter.angles.resize(length);
    emitter.count = int32_t(length);
    emitter.fromScript = true;
    for (uint32_t i = 0; i < length; ++i) {
        v8::Local<v8::Value> element;
        if (!array->Get(context, i).ToLocal(&element) || !element->IsObject())
            continue;
        const auto take = [&](const char* path, double& target) {
            const v8::Local<v8::Value> value = valueAt(isolate, element.As<v8::Object>(), path);
            if (value->IsNumber())
                target = value.As<v8::Number>()->Value();
        };
        take("position.x", emitter.positions[i].x);
        take("position.y", emitter.positions[i].y);
        take("speed", emitter.speeds[i]);
        take("angle", emitter.angles[i]);
    }
}

} // namespace

void calculateParticleExpression(const std::string& script, const std::vector<Attribute*>& attributes,
                                 InputManager& manager, ParticlePoolData& pool, v8::Isolate* isolate,
                                 v8::Local<v8::Context> context, JSLayerContextData::Table& storedValues,
                                 JSCoreApi& module) {
    runNodeScript(
        script, attributes, manager, isolate, context, storedValues, module,
        {"Missing Module. Aborting JavaScript.", {}, {}, [&] { readParticles(isolate, context, pool); }});
}

void calculateParticleEmitterExpression(const std::string& script, const std::vector<Attribute*>& attributes,
                                        InputManager& manager, ParticleEmitterData& emitter,
                                        v8::Isolate* isolate, v8::Local<v8::Context> context,
                                        JSLayerContextData::Table& storedValues, JSCoreApi& module) {
    runNodeScript(
        script, attributes, manager, isolate, context, storedValues, module,
        {"Missing Module. Aborting JavaScript.", {}, {}, [&] { readEmitter(isolate, context, emitter); }});
}

void recreateContext(v8::Isolate* isolate, v8::Persistent<v8::Context>& context) {
    context.Reset();
    v8::Local<v8::Context> fresh = newScriptContext(isolate);
    if (!fresh.IsEmpty())
        context.Reset(isolate, fresh);
}

} // namespace orrery
