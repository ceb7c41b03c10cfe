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

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orrery {
namespace {

// A dotted key path with its keys looked up once.
struct KeyPath {
    KeyPath(v8::Isolate* isolate, const char* path) : text(path) {
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('.', start), text.size());
            keys.push_back(scriptKey(isolate, text.substr(start, end - start)));
            start = end + 1;
        }
    }

    std::string text;
    std::vector<v8::Local<v8::String>> keys;
};

// The value at the key path of the object; undefined where a step meets no object or no property.
v8::Local<v8::Value> valueAt(v8::Isolate* isolate, v8::Local<v8::Value> value, const KeyPath& path) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    for (const v8::Local<v8::String>& key : path.keys) {
        if (!value->IsObject() || !value.As<v8::Object>()->Get(context, key).ToLocal(&value))
            return v8::Undefined(isolate);
    }
    return value;
}

// The key paths that the write-back reads, in reading order.
struct ParticlePaths {
    explicit ParticlePaths(v8::Isolate* isolate)
        : internalIndex(isolate, "internalIndex"), velocityX(isolate, "velocity.x"),
          velocityY(isolate, "velocity.y"), scaleX(isolate, "scale.x"), scaleY(isolate, "scale.y"),
          alive(isolate, "alive"), rotation(isolate, "rotation"), mass(isolate, "mass"),
          lifespan(isolate, "lifespan"), positionX(isolate, "position.x"), positionY(isolate, "position.y"),
          colorA(isolate, "color.a"), colorB(isolate, "color.b"), colorG(isolate, "color.g"),
          colorR(isolate, "color.r") {}

    KeyPath internalIndex, velocityX, velocityY, scaleX, scaleY, alive, rotation, mass, lifespan, positionX,
        positionY, colorA, colorB, colorG, colorR;
};

// Reads the fields of one particle object strictly: a field of the wrong kind throws its description.
class StrictReader {
public:
    StrictReader(v8::Isolate* isolate, v8::Local<v8::Object> object, uint32_t element)
        : isolate_(isolate), object_(object), element_(element) {}

    double number(const KeyPath& path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsNumber())
            throw std::invalid_argument(where(path) + " is not a number");
        return value.As<v8::Number>()->Value();
    }
    int integer(const KeyPath& path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsNumber())
            throw std::invalid_argument(where(path) + " is not a number");
        return value->Int32Value(isolate_->GetCurrentContext()).FromMaybe(0);
    }
    bool boolean(const KeyPath& path) const {
        const v8::Local<v8::Value> value = valueAt(isolate_, object_, path);
        if (!value->IsBoolean())
            throw std::invalid_argument(where(path) + " is not a boolean");
        return value->BooleanValue(isolate_);
    }

private:
    std::string where(const KeyPath& path) const {
        return "particles[" + std::to_string(element_) + "]." + path.text;
    }

    v8::Isolate* isolate_;
    v8::Local<v8::Object> object_;
    uint32_t element_;
};

void writeParticle(const StrictReader& read, const ParticlePaths& paths, ParticleData& particle,
                   double positionScale) {
    particle.scriptVelocity.x = read.number(paths.velocityX) - particle.velocity.x;
    particle.scriptVelocity.y = read.number(paths.velocityY) - particle.velocity.y;
    particle.scale.x = read.number(paths.scaleX);
    particle.scale.y = read.number(paths.scaleY);
    particle.alive = read.boolean(paths.alive);
    particle.rotation = float(read.number(paths.rotation));
    particle.mass = read.number(paths.mass);
    particle.lifespan = float(read.number(paths.lifespan));
    particle.position.x = read.number(paths.positionX) / positionScale;
    particle.position.y = read.number(paths.positionY) / positionScale;
    const uint32_t a = uint32_t(read.integer(paths.colorA)) & 0xFFu;
    const uint32_t b = uint32_t(read.integer(paths.colorB)) & 0xFFu;
    const uint32_t g = uint32_t(read.integer(paths.colorG)) & 0xFFu;
    const uint32_t r = uint32_t(read.integer(paths.colorR)) & 0xFFu;
    particle.color = a << 24 | r << 16 | g << 8 | b;
}

void readParticles(v8::Isolate* isolate, v8::Local<v8::Context> context, ParticlePoolData& pool) {
    v8::Local<v8::Value> particles;
    if (!context->Global()->Get(context, scriptKey(isolate, "particles")).ToLocal(&particles) ||
        !particles->IsArray())
        return;
    const ParticlePaths paths(isolate);
    const v8::Local<v8::Array> array = particles.As<v8::Array>();
    const uint32_t length = array->Length();
    try {
        for (uint32_t i = 0; i < length; ++i) {
            v8::HandleScope scope(isolate);
            v8::Local<v8::Value> element;
            if (!array->Get(context, i).ToLocal(&element) || !element->IsObject())
                continue;
            const StrictReader read(isolate, element.As<v8::Object>(), i);
            const uint32_t index = uint32_t(read.integer(paths.internalIndex));
            if (index >= pool.particles.size())
                continue;
            writeParticle(read, paths, pool.particles[index], pool.worldScale);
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
    const KeyPath positionX(isolate, "position.x");
    const KeyPath positionY(isolate, "position.y");
    const KeyPath speed(isolate, "speed");
    const KeyPath angle(isolate, "angle");
    for (uint32_t i = 0; i < length; ++i) {
        v8::HandleScope scope(isolate);
        v8::Local<v8::Value> element;
        if (!array->Get(context, i).ToLocal(&element) || !element->IsObject())
            continue;
        const auto take = [&](const KeyPath& path, double& target) {
            const v8::Local<v8::Value> value = valueAt(isolate, element, path);
            if (value->IsNumber())
                target = value.As<v8::Number>()->Value();
        };
        take(positionX, emitter.positions[i].x);
        take(positionY, emitter.positions[i].y);
        take(speed, emitter.speeds[i]);
        take(angle, emitter.angles[i]);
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
